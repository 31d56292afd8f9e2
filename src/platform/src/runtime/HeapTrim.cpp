#include "runtime/HeapTrim.h"

#include <cstdlib> // names the C library (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tvx::detail {

void trimHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace tvx::detail
