#pragma once
#include <dlfcn.h>
#include <link.h>

#include <string>

namespace app {

// Mesa unloads its driver with the last context, and LeakSanitizer then takes
// whatever the driver still held for leaks of this program. Keeping every
// loaded driver module mapped until exit leaves it nothing to report.
inline void keepGlDriversLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            std::string path = info->dlpi_name ? info->dlpi_name : "";
            if (path.find("_dri.so") != std::string::npos || path.find("libgallium") != std::string::npos)
                dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace app
