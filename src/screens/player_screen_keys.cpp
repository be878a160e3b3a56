// Keyboard shortcuts.
#include "screens/player_screen_state.h"

bool PlayerScreenState::_handleKey(int, int, bool)
{
    return false;
}
