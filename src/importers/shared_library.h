// Libraries that one format alone needs, opened only when a file of that format is converted: a
// run that converts any other format never maps them, so it starts as fast as without them.
#pragma once

// One shared library, opened by its soname ("libexpat.so.1") with every symbol bound at once. It
// stays mapped after this object goes away, so opening it again in the same process is cheap.
class SharedLibrary {
 public:
  explicit SharedLibrary(const char* soname);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Sets `function` to the library's function `name` and returns true; false when the library
  // is not loaded or has no such function.
  template <typename Function>
  bool bind(const char* name, Function*& function) const {
    function = reinterpret_cast<Function*>(find(name));
    return function != nullptr;
  }

 private:
  void* find(const char* name) const;
  void* handle_;
};
