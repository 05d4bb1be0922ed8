// Mesa unloads its driver when the program's last OpenGL context goes, before the leak check at the
// program's end, which then cannot tell what the driver's threads still hold from a leak of ours. The
// driver is kept loaded for the program's life.

#include <dlfcn.h>

namespace {

const bool kDriverKept = [] {
    return dlopen("swrast_dri.so", RTLD_NOW | RTLD_NODELETE) != nullptr ||
           dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE) != nullptr;
}();

}  // namespace
