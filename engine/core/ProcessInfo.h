#pragma once

namespace engine {

// Resident memory of this process in megabytes, 0 where the platform does not tell.
double ResidentMegabytes();

// Sets the C allocator up for a program that frees about as much as it allocates for as long as
// it runs. Blocks of 64 KB and more get mappings of their own, given back when freed (the
// default threshold rises with each large block freed, until such blocks stay in the heap and
// its size follows the largest of them; at 256 KB the growing lists of mesh jobs and file
// buffers still left holes in the heap that moved resident memory by several megabytes from
// one second to the next). Four arenas serve all threads, instead of one a thread
// each keeping its own free memory. Call once at start-up, before any thread exists; does nothing
// where the allocator has no such settings.
void ConfigureAllocator();

}  // namespace engine
