#pragma once

#include "platform/DrawingTypes.h"

#include <QColor>

#include <cstdint>

namespace qm {

// A colour of the program as Qt takes it, and back.
inline QColor ToQColor(Rgb colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

inline Rgb FromQColor(const QColor& colour)
{
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

// The same for a colour as job files and the profile keep it (COLORREF, 0x00BBGGRR).
inline QColor ColorRefToQColor(std::uint32_t colorRef)
{
    return ToQColor(Rgb::FromColorRef(colorRef));
}

inline std::uint32_t QColorToColorRef(const QColor& colour)
{
    return FromQColor(colour).ToColorRef();
}

}  // namespace qm
