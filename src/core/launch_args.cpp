#include "core/launch_args.h"

#include "core/native_name.h"

namespace core {

QString chooseInitialFile(const QStringList &arguments)
{
    for (const QString &arg : arguments) {
        // The path is tested exactly as passed: " movie.mkv" is not "movie.mkv".
        if (!arg.trimmed().isEmpty() && isExistingFile(arg))
            return arg;
    }
    return {};
}

} // namespace core
