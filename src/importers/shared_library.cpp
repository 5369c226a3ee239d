#include "importers/shared_library.h"

#include <dlfcn.h>

// RTLD_NODELETE keeps the library mapped after dlclose, so a process that converts many files
// (a test or a fuzzer) maps it once.
SharedLibrary::SharedLibrary(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {}

SharedLibrary::~SharedLibrary() {
  if (handle_ != nullptr) dlclose(handle_);
}

void* SharedLibrary::find(const char* name) const { return handle_ == nullptr ? nullptr : dlsym(handle_, name); }
