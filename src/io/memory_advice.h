// Hints to the kernel about how the program's large buffers are used.
#pragma once

#include <cstddef>

// Asks for huge pages behind the buffer `data` of `size` bytes, which is about to be filled from
// start to end: a large input read at once, the database written into. Each 2 MiB the buffer
// wholly covers then costs one page fault instead of 512, most of a large conversion's time on a
// system that gives huge pages only where asked. A hint only: nothing changes where the system
// has no huge pages or declines.
void advise_huge_pages(void* data, std::size_t size);
