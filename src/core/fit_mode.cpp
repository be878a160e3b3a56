/*
 * Cycles the fit modes and maps them to view names and label keys; a value outside the enum ends
 * as Contain in each function.
 */
#include "core/fit_mode.h"

namespace core {

FitMode nextFitMode(FitMode mode)
{
    switch (mode) {
    case FitMode::Contain:
        return FitMode::Cover;
    case FitMode::Cover:
        return FitMode::Fill;
    case FitMode::Fill:
        break;
    }
    return FitMode::Contain;
}

QString fitModeName(FitMode mode)
{
    switch (mode) {
    case FitMode::Contain:
        break;
    case FitMode::Cover:
        return QStringLiteral("cover");
    case FitMode::Fill:
        return QStringLiteral("fill");
    }
    return QStringLiteral("contain");
}

QString fitModeLabelKey(FitMode mode)
{
    switch (mode) {
    case FitMode::Contain:
        break;
    case FitMode::Cover:
        // Label keys don't follow the mode names: Cover uses fitFill, while the mode named "fill"
        // uses fitStretch.
        return QStringLiteral("fitFill");
    case FitMode::Fill:
        return QStringLiteral("fitStretch");
    }
    return QStringLiteral("fitContain");
}

} // namespace core
