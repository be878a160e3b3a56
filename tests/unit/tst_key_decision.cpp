/*
 * Checks the mapping from key events to player commands. decideKey() takes the logical key, the
 * kind of event, the Control state, the layout direction, whether a hint key was already held and,
 * optionally, the physical key, and returns a command, a handled flag and a seek fraction. Control
 * shortcuts are tried before plain ones, and a key known to neither may fall back to the English
 * label of its physical key, which usLayoutKeyForEvdev() supplies. Hint key state is passed in
 * with the call, so the cases are independent of each other.
 */
#include "core/key_decision.h"
#include "core/physical_keys.h"

#include <QTest>
#include <QtCore/qnamespace.h>

#include <cstdint>

using core::KeyCommand;
using core::KeyKind;

// The test tables carry both enums as column values, which requires them to be known to the
// meta-type system.
Q_DECLARE_METATYPE(KeyCommand)
Q_DECLARE_METATYPE(KeyKind)

class KeyDecisionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyDown_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("control");
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<KeyCommand>("command");
        QTest::addColumn<bool>("handled");

        // With Control held.
        QTest::newRow("Ctrl+O") << int(Qt::Key_O) << true << false << KeyCommand::OpenFile << true;
        QTest::newRow("Ctrl+L") << int(Qt::Key_L) << true << false << KeyCommand::TogglePlaylist
                                << true;
        QTest::newRow("Ctrl+N") << int(Qt::Key_N) << true << false
                                << KeyCommand::ToggleNotifications << true;
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << true << false << KeyCommand::OpenSettings
                                << true;
        // Control takes the digit 0 away from seeking; without it the key jumps to the start.
        QTest::newRow("Ctrl+0") << int(Qt::Key_0) << true << false << KeyCommand::OpenShortcuts
                                << true;
        QTest::newRow("Ctrl+M") << int(Qt::Key_M) << true << false << KeyCommand::Minimize << true;
        // Up has a meaning of its own with Control, whereas Down keeps its plain one, as a later
        // row shows.
        QTest::newRow("Ctrl+Up") << int(Qt::Key_Up) << true << false << KeyCommand::Maximize
                                 << true;
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << true << false << KeyCommand::Exit << true;
        // Other keys with Control act as if it were not held.
        QTest::newRow("Ctrl+F falls through")
            << int(Qt::Key_F) << true << false << KeyCommand::ToggleFullscreen << true;
        // A key without a Control shortcut goes on to the plain keys, so Down still lowers the
        // volume.
        QTest::newRow("Ctrl+Down falls through")
            << int(Qt::Key_Down) << true << false << KeyCommand::VolumeDown << true;
        // Q is in neither group. Handled stays false, which tells the caller that the key was not
        // used.
        QTest::newRow("Ctrl+Q not ours")
            << int(Qt::Key_Q) << true << false << KeyCommand::Ignore << false;

        // Plain keys.
        QTest::newRow("Space") << int(Qt::Key_Space) << false << false << KeyCommand::PlayPause
                               << true;
        QTest::newRow("F") << int(Qt::Key_F) << false << false << KeyCommand::ToggleFullscreen
                           << true;
        QTest::newRow("M") << int(Qt::Key_M) << false << false << KeyCommand::ToggleMute << true;
        QTest::newRow("N") << int(Qt::Key_N) << false << false << KeyCommand::PlayNext << true;
        QTest::newRow("P") << int(Qt::Key_P) << false << false << KeyCommand::PlayPrev << true;
        QTest::newRow("L") << int(Qt::Key_L) << false << false << KeyCommand::ToggleLoop << true;
        QTest::newRow("Left") << int(Qt::Key_Left) << false << false << KeyCommand::SeekBack
                              << true;
        QTest::newRow("Right") << int(Qt::Key_Right) << false << false << KeyCommand::SeekForward
                               << true;
        // Right to left swaps the two horizontal arrows, so Left moves forward in the media.
        QTest::newRow("Left, right to left")
            << int(Qt::Key_Left) << false << true << KeyCommand::SeekForward << true;
        QTest::newRow("Right, right to left")
            << int(Qt::Key_Right) << false << true << KeyCommand::SeekBack << true;
        QTest::newRow("Up") << int(Qt::Key_Up) << false << false << KeyCommand::VolumeUp << true;
        QTest::newRow("Down") << int(Qt::Key_Down) << false << false << KeyCommand::VolumeDown
                              << true;
        // The layout direction affects just the horizontal arrows; volume keeps its sense.
        QTest::newRow("Up is not mirrored")
            << int(Qt::Key_Up) << false << true << KeyCommand::VolumeUp << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false << false << KeyCommand::Escape
                                << true;
        QTest::newRow("S") << int(Qt::Key_S) << false << false << KeyCommand::Screenshot << true;
        QTest::newRow("V") << int(Qt::Key_V) << false << false << KeyCommand::ToggleSubtitle
                           << true;
        QTest::newRow("B") << int(Qt::Key_B) << false << false << KeyCommand::CycleAudio << true;
        QTest::newRow("]") << int(Qt::Key_BracketRight) << false << false << KeyCommand::RateUp
                           << true;
        QTest::newRow("[") << int(Qt::Key_BracketLeft) << false << false << KeyCommand::RateDown
                           << true;
        QTest::newRow("Enter not ours")
            << int(Qt::Key_Return) << false << false << KeyCommand::Ignore << false;
        QTest::newRow("Tab not ours")
            << int(Qt::Key_Tab) << false << false << KeyCommand::Ignore << false;
    }
    void keyDown()
    {
        QFETCH(int, key);
        QFETCH(bool, control);
        QFETCH(bool, rtl);
        QFETCH(KeyCommand, command);
        QFETCH(bool, handled);
        // Control is passed twice, as the modifier and as the hint key held before, because a
        // Control that is down now was pressed earlier. The physical key is left out, so this
        // table exercises the logical key alone.
        const core::KeyDecision d = core::decideKey(key, KeyKind::Down, control, rtl, control);
        QCOMPARE(d.command, command);
        QCOMPARE(d.handled, handled);
    }

    void digitsSeekToTenths_data()
    {
        QTest::addColumn<int>("digit");
        QTest::addColumn<bool>("control");
        // addRow() formats the row name from the digit. The fractions run from 0.0 to 0.9, so no
        // digit jumps to the very end.
        for (int d = 0; d <= 9; ++d)
            QTest::addRow("%d", d) << d << false;
        // Unlike 0, these digits have no Control shortcut and seek as usual.
        QTest::newRow("Ctrl+5 falls through") << 5 << true;
        QTest::newRow("Ctrl+7 falls through") << 7 << true;
    }
    void digitsSeekToTenths()
    {
        QFETCH(int, digit);
        QFETCH(bool, control);
        // Adding the digit works because Qt numbers Key_0 to Key_9 consecutively.
        const core::KeyDecision d =
            core::decideKey(Qt::Key_0 + digit, KeyKind::Down, control, false, false);
        QCOMPARE(d.command, KeyCommand::SeekFraction);
        QCOMPARE(d.fraction, digit / 10.0);
        QVERIFY(d.handled);
    }

    // Keys of other layouts: the logical key as Qt reports it, and the X11 keycode of the
    // physical key (evdev + 8).
    void otherLayoutsFallBackToTheEnglishKey_data()
    {
        QTest::addColumn<int>("key");
        // The test subtracts 8 to get the evdev code: 41 in the first row becomes 33, the F key,
        // and Key_F then decides because 0x0628 has no shortcut.
        QTest::addColumn<int>("keycode");
        QTest::addColumn<bool>("control");
        QTest::addColumn<KeyCommand>("command");
        QTest::addColumn<double>("fraction");
        // Arabic: ب on F, ة on M, ى on N, ح on P, م on L, س on S, ر on V, لا on B.
        QTest::newRow("ar F") << 0x0628 << 41 << false << KeyCommand::ToggleFullscreen << 0.0;
        QTest::newRow("ar M") << 0x0629 << 58 << false << KeyCommand::ToggleMute << 0.0;
        QTest::newRow("ar N") << 0x0649 << 57 << false << KeyCommand::PlayNext << 0.0;
        QTest::newRow("ar P") << 0x062D << 33 << false << KeyCommand::PlayPrev << 0.0;
        QTest::newRow("ar L") << 0x0645 << 46 << false << KeyCommand::ToggleLoop << 0.0;
        QTest::newRow("ar S") << 0x0633 << 39 << false << KeyCommand::Screenshot << 0.0;
        QTest::newRow("ar V") << 0x0631 << 55 << false << KeyCommand::ToggleSubtitle << 0.0;
        // The key prints a ligature of two letters; the code given here is that of lam, its first
        // letter.
        QTest::newRow("ar B") << 0x0644 << 56 << false << KeyCommand::CycleAudio << 0.0;
        // The fallback serves Control shortcuts too: 32 - 8 = 24 is the O key.
        QTest::newRow("ar Ctrl+O") << 0x062E << 32 << true << KeyCommand::OpenFile << 0.0;
        QTest::newRow("ar Ctrl+L") << 0x0645 << 46 << true << KeyCommand::TogglePlaylist << 0.0;
        QTest::newRow("ar Ctrl+N")
            << 0x0649 << 57 << true << KeyCommand::ToggleNotifications << 0.0;
        QTest::newRow("ar Ctrl+S") << 0x0633 << 39 << true << KeyCommand::OpenSettings << 0.0;
        QTest::newRow("ar Ctrl+W") << 0x0635 << 25 << true << KeyCommand::Exit << 0.0;
        QTest::newRow("ar Ctrl+M") << 0x0629 << 58 << true << KeyCommand::Minimize << 0.0;
        // An Arabic-Indic digit is not Key_7, so the physical key supplies it: 16 - 8 = 8 is the 7
        // key, giving 0.7.
        QTest::newRow("ar digit") << 0x0667 << 16 << false << KeyCommand::SeekFraction << 0.7;
        // Turkish: ğ and ü sit on the bracket keys.
        QTest::newRow("tr [") << 0x011E << 34 << false << KeyCommand::RateDown << 0.0;
        // This letter lies in the Latin-1 range and still falls back, so the fallback cannot be
        // limited to non-Latin scripts.
        QTest::newRow("tr ]") << int(Qt::Key_Udiaeresis) << 35 << false << KeyCommand::RateUp
                              << 0.0;
        // Shift + a digit jumps like the digit, whatever the layout prints there.
        QTest::newRow("Shift+3 (#)")
            << int(Qt::Key_NumberSign) << 12 << false << KeyCommand::SeekFraction << 0.3;
        // 11 - 8 = 3 is the 2 key, hence 0.2, although the logical key is an apostrophe.
        QTest::newRow("tr Shift+2 (')")
            << int(Qt::Key_Apostrophe) << 11 << false << KeyCommand::SeekFraction << 0.2;
        // The fallback finds the digit 0 and then applies the Control shortcut first, so this
        // opens the shortcuts instead of seeking to 0.0.
        QTest::newRow("Ctrl+Shift+0 (')') opens the shortcuts")
            << int(Qt::Key_ParenRight) << 19 << true << KeyCommand::OpenShortcuts << 0.0;
        // The logical key wins where the table knows it, and a Latin layout keeps its letters.
        QTest::newRow("logical first")
            << int(Qt::Key_M) << 41 << false << KeyCommand::ToggleMute << 0.0;
        // 58 - 8 = 50 is the M key, yet the comma does not mute. Falling back for it would give
        // AZERTY users a shortcut on a key that prints something else; # and ' above differ in
        // that their physical keys are digits.
        QTest::newRow("AZERTY comma on M")
            << int(Qt::Key_Comma) << 58 << false << KeyCommand::Ignore << 0.0;
        // The letter is the one from the F row, but without a keycode there is nothing to fall
        // back to.
        QTest::newRow("unknown key") << 0x0628 << 0 << false << KeyCommand::Ignore << 0.0;
        // 24 - 8 = 16 is the Q key, which is found but has no shortcut.
        QTest::newRow("Arabic letter on a key without a shortcut")
            << 0x0642 << 24 << false << KeyCommand::Ignore << 0.0;
    }
    void otherLayoutsFallBackToTheEnglishKey()
    {
        QFETCH(int, key);
        QFETCH(int, keycode);
        QFETCH(bool, control);
        QFETCH(KeyCommand, command);
        QFETCH(double, fraction);
        // Keycode 0 stands for an unknown key and is passed on as 0, the same value the lookup
        // returns for keys without an English label.
        const int physical = keycode == 0 ? 0 : core::usLayoutKeyForEvdev(keycode - 8);
        const core::KeyDecision d =
            core::decideKey(key, KeyKind::Down, control, false, control, physical);
        QCOMPARE(d.command, command);
        // In this table a command and the handled flag go together; the hint keys further down
        // break that link.
        QCOMPARE(d.handled, command != KeyCommand::Ignore);
        // The fraction stays 0.0 for commands other than SeekFraction.
        QCOMPARE(d.fraction, fraction);
        // Releases and repeats stay ignored.
        QCOMPARE(core::decideKey(key, KeyKind::Repeat, control, false, control, physical).command,
                 KeyCommand::Ignore);
    }

    void englishLabelsOfPhysicalKeys_data()
    {
        QTest::addColumn<int>("evdev");
        QTest::addColumn<int>("key");
        QTest::newRow("1") << 2 << int(Qt::Key_1);
        // The digit row runs from 1 to 9 and then 0, so 0 has code 11, after 9 at 10, and not code
        // 1.
        QTest::newRow("0") << 11 << int(Qt::Key_0);
        // 0 means that the key has no label which matters here; minus, Enter, semicolon and comma
        // all give it.
        QTest::newRow("minus") << 12 << 0;
        QTest::newRow("Q") << 16 << int(Qt::Key_Q);
        QTest::newRow("P") << 25 << int(Qt::Key_P);
        QTest::newRow("[") << 26 << int(Qt::Key_BracketLeft);
        QTest::newRow("]") << 27 << int(Qt::Key_BracketRight);
        QTest::newRow("Enter") << 28 << 0;
        QTest::newRow("A") << 30 << int(Qt::Key_A);
        QTest::newRow("L") << 38 << int(Qt::Key_L);
        QTest::newRow(";") << 39 << 0;
        QTest::newRow("Z") << 44 << int(Qt::Key_Z);
        QTest::newRow("M") << 50 << int(Qt::Key_M);
        QTest::newRow("comma") << 51 << 0;
        // The keypad is left out, although this key also prints a 7.
        QTest::newRow("keypad 7") << 71 << 0;
        // X11 keycodes below 8 become negative once 8 is subtracted, so the lookup must reject
        // them instead of indexing with them.
        QTest::newRow("negative") << -1 << 0;
    }
    void englishLabelsOfPhysicalKeys()
    {
        QFETCH(int, evdev);
        QFETCH(int, key);
        QCOMPARE(core::usLayoutKeyForEvdev(evdev), key);
#ifndef Q_OS_WIN
        // Outside Windows the native scan code is taken as an X11 keycode, evdev + 8, so both
        // functions must agree; the row with -1 passes 7. Windows numbers its scan codes
        // differently, hence the guard.
        QCOMPARE(core::usLayoutKeyForNativeScanCode(std::uint32_t(evdev + 8)), key);
#endif
    }

    void onlyKeyDownActs_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<KeyKind>("kind");
        // Holding an arrow does not produce a run of seeks: repeats are ignored just like
        // releases.
        QTest::newRow("Right repeat") << int(Qt::Key_Right) << KeyKind::Repeat;
        QTest::newRow("Right up") << int(Qt::Key_Right) << KeyKind::Up;
        QTest::newRow("Space repeat") << int(Qt::Key_Space) << KeyKind::Repeat;
        QTest::newRow("digit up") << int(Qt::Key_3) << KeyKind::Up;
    }
    void onlyKeyDownActs()
    {
        QFETCH(int, key);
        QFETCH(KeyKind, kind);
        const core::KeyDecision d = core::decideKey(key, kind, false, false, false);
        QCOMPARE(d.command, KeyCommand::Ignore);
        QVERIFY(!d.handled);
        // The kind of event also rules out Control shortcuts, so holding Ctrl+O down opens a
        // single file dialogue request and not a series.
        QVERIFY(core::decideKey(Qt::Key_O, kind, true, false, true).command == KeyCommand::Ignore);
    }

    void holdingControlOrMetaShowsHints_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<KeyKind>("kind");
        // The caller remembers whether a hint key is down and passes it in; decideKey() reports
        // changes of that state, not the state itself.
        QTest::addColumn<bool>("heldBefore");
        QTest::addColumn<KeyCommand>("command");
        QTest::newRow("Control down")
            << int(Qt::Key_Control) << KeyKind::Down << false << KeyCommand::HeldOn;
        QTest::newRow("Control repeat")
            << int(Qt::Key_Control) << KeyKind::Repeat << true << KeyCommand::Ignore;
        // With one Control already held, pressing the other changes nothing, so HeldOn is not sent
        // twice.
        QTest::newRow("second Control down")
            << int(Qt::Key_Control) << KeyKind::Down << true << KeyCommand::Ignore;
        QTest::newRow("Control up")
            << int(Qt::Key_Control) << KeyKind::Up << true << KeyCommand::HeldOff;
        // A release whose press was not recorded gives no HeldOff, which keeps the two commands
        // paired.
        QTest::newRow("Control up, not held")
            << int(Qt::Key_Control) << KeyKind::Up << false << KeyCommand::Ignore;
        QTest::newRow("Meta down")
            << int(Qt::Key_Meta) << KeyKind::Down << false << KeyCommand::HeldOn;
        QTest::newRow("Meta up") << int(Qt::Key_Meta) << KeyKind::Up << true << KeyCommand::HeldOff;
        // X11 may report the same key as Super instead of Meta, so both codes have to work.
        QTest::newRow("Super (X11 Meta) down")
            << int(Qt::Key_Super_L) << KeyKind::Down << false << KeyCommand::HeldOn;
        QTest::newRow("Shift is not a hint key")
            << int(Qt::Key_Shift) << KeyKind::Down << false << KeyCommand::Ignore;
    }
    void holdingControlOrMetaShowsHints()
    {
        QFETCH(int, key);
        QFETCH(KeyKind, kind);
        QFETCH(bool, heldBefore);
        QFETCH(KeyCommand, command);
        // The Control flag follows the event: set while Control goes down or repeats, clear on its
        // release and for the other keys. The held state is separate from it and comes from the
        // row.
        const core::KeyDecision d = core::decideKey(
            key, kind, key == Qt::Key_Control && kind != KeyKind::Up, false, heldBefore);
        QCOMPARE(d.command, command);
        // Modifier presses always travel on to the system.
        QVERIFY(!d.handled);
    }
};

QTEST_GUILESS_MAIN(KeyDecisionTest)
#include "tst_key_decision.moc"
