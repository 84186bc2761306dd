#include "app/release.h"

namespace tolvex {

// Both come from the build's configuration, so that every file that names them agrees.
std::string_view release_version() {
    return TOLVEX_RELEASE_VERSION;
}

std::string_view application_id() {
    return TOLVEX_APP_ID;
}

} // namespace tolvex
