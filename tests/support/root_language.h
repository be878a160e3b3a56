#pragma once

// What the application root does for the player screen in the program (PlayerScreen.qml):
// the screen's texts follow the interface language, and the language it asks for is switched to.

#include "app/veltrix_app.h"
#include "screens/player_screen_state.h"

inline void followRootLanguage(PlayerScreenState &screen, VeltrixApp &app)
{
    screen.setL10n(app.l10n());
    QObject::connect(&app, &VeltrixApp::localeChanged, &screen,
                     [&screen, &app] { screen.setL10n(app.l10n()); });
    QObject::connect(&screen, &PlayerScreenState::languageRequested, &app, &VeltrixApp::setLocale);
}
