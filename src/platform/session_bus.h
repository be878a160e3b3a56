#pragma once

#include <QFuture>

// The process's connection to the desktop's session bus. Connecting can take a while: where no
// bus is running, the D-Bus library starts one (dbus-launch) and waits for it, and a bus that
// accepts but never answers holds the caller until the library gives up. So the connection is
// made once, on a worker thread; whoever needs the bus awaits it instead of connecting on the
// UI thread.
namespace SessionBus {

// Starts connecting the first time; every call shares that one attempt. Resolves with whether
// the connection is up.
QFuture<bool> connection();

} // namespace SessionBus
