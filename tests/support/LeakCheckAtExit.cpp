// Leak checking at exit for a sanitized test program, unless the process has Mesa's GL driver
// loaded: among the driver's threads the leak checker's thread tracer can crash at exit under
// load, which fails a run that found no leak. Processes without it keep their leak check.
#if defined(__SANITIZE_ADDRESS__)

#include <link.h>

#include <cstddef>
#include <cstring>

namespace {

bool IsGlDriver(const char* path)
{
    static const char* const names[] = {"libGLX_mesa", "libEGL_mesa", "_dri.so", "libgallium", "libLLVM"};
    for (const char* name : names)
        if (std::strstr(path, name))
            return true;
    return false;
}

}  // namespace

extern "C" int __lsan_is_turned_off()
{
    int loaded = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* found) {
            if (info->dlpi_name && IsGlDriver(info->dlpi_name))
                *static_cast<int*>(found) = 1;
            return 0;
        },
        &loaded);
    return loaded;
}

#endif
