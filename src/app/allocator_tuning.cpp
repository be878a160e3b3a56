#include "app/allocator_tuning.h"

#include <QLoggingCategory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

Q_LOGGING_CATEGORY(lcAllocator, "veltrix.app", QtInfoMsg)

void tuneAllocator()
{
#if defined(__GLIBC__)
    // glibc raises its threshold for giving a block its own mapping each time such a block is
    // freed, up to 32 MiB. Past the start-up, the large buffers that come and go (captured
    // frames, decoded pictures) then come from the heaps, which keep their pages once freed:
    // at the end of a 1080p file the program held about 12 MiB more for good and peaked 20 MiB
    // higher. A fixed threshold keeps every block of 256 KiB and more in a mapping of its own,
    // returned to the system when it is freed. Half that gave back a few MiB more but slowed
    // the software renderer's shader compilations at a start with an empty shader cache.
    constexpr int kOwnMappingFrom = 256 * 1024;
    if (mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom) != 1)
        qCWarning(lcAllocator) << "the allocator refused a fixed mapping threshold";
#endif
}
