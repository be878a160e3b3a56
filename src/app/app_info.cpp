#include "app/app_info.h"

namespace app {
bool isDesktop()
{
    return true;
}
} // namespace app
