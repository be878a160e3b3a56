#pragma once

#include <QString>

namespace core {

// How the picture fills its view. Views name the modes "contain", "cover" and "fill".
enum class FitMode
{
    Contain, // the whole picture, with bars
    Cover,   // the whole view, cropped
    Fill     // the whole view, stretched
};

// The mode after this one: contain, cover, fill and back to contain.
FitMode nextFitMode(FitMode mode);
// "contain", "cover" or "fill".
QString fitModeName(FitMode mode);
// The key of the mode's label in the string table.
QString fitModeLabelKey(FitMode mode);

} // namespace core
