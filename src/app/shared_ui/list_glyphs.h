/*
 * Names further code points as constants of the Icons::Glyph type, so Icons::pixmap() and
 * Icons::icon() take them just like the enumerators. The casts are valid for values without an
 * enumerator because the enum has char16_t as its fixed underlying type. A code point must fit
 * into 16 bits, as drawing turns it into a single QChar.
 */
#pragma once

#include "shared_ui/icons.h"

namespace zevrin::glyphs {

// Material Icons code points used by the list screens and editors beyond the shared set.
inline constexpr Icons::Glyph search = static_cast<Icons::Glyph>(0xe8b6);
inline constexpr Icons::Glyph searchOff = static_cast<Icons::Glyph>(0xea76);
// Has the same value as Icons::Glyph::add. In the same way bin equals deleteOutline, calendar
// equals event, and openInNew equals its namesake, so each pair compares equal and cannot have
// separate cases in one switch.
inline constexpr Icons::Glyph add = static_cast<Icons::Glyph>(0xe145);
inline constexpr Icons::Glyph globe = static_cast<Icons::Glyph>(0xe80b);
inline constexpr Icons::Glyph image = static_cast<Icons::Glyph>(0xe3f4);
inline constexpr Icons::Glyph attachFile = static_cast<Icons::Glyph>(0xe226);
inline constexpr Icons::Glyph edit = static_cast<Icons::Glyph>(0xe3c9);
inline constexpr Icons::Glyph bin = static_cast<Icons::Glyph>(0xe872);
inline constexpr Icons::Glyph sort = static_cast<Icons::Glyph>(0xe164);
inline constexpr Icons::Glyph viewList = static_cast<Icons::Glyph>(0xe8ef);
inline constexpr Icons::Glyph gridView = static_cast<Icons::Glyph>(0xe9b0);
inline constexpr Icons::Glyph copy = static_cast<Icons::Glyph>(0xe14d);
inline constexpr Icons::Glyph dice = static_cast<Icons::Glyph>(0xeb40);
inline constexpr Icons::Glyph camera = static_cast<Icons::Glyph>(0xe412);
inline constexpr Icons::Glyph addPhoto = static_cast<Icons::Glyph>(0xe439);
inline constexpr Icons::Glyph upload = static_cast<Icons::Glyph>(0xe2c6);
inline constexpr Icons::Glyph openInNew = static_cast<Icons::Glyph>(0xe89e);
inline constexpr Icons::Glyph dragHandle = static_cast<Icons::Glyph>(0xe945);
inline constexpr Icons::Glyph info = static_cast<Icons::Glyph>(0xe88e);
inline constexpr Icons::Glyph touch = static_cast<Icons::Glyph>(0xe913);
inline constexpr Icons::Glyph tune = static_cast<Icons::Glyph>(0xe429);
inline constexpr Icons::Glyph arrowBack = static_cast<Icons::Glyph>(0xe5c4);
inline constexpr Icons::Glyph note = static_cast<Icons::Glyph>(0xe873);
inline constexpr Icons::Glyph calendar = static_cast<Icons::Glyph>(0xe878);

} // namespace zevrin::glyphs
