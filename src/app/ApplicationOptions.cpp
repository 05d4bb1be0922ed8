/*
 * Holds the one options object, built at Current's first call.
 */
#include "app/ApplicationOptions.h"

namespace qm {

ApplicationOptions& ApplicationOptions::Current()
{
    static ApplicationOptions options;
    return options;
}

}  // namespace qm
