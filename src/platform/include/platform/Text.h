#pragma once
// A line (or lines, split at '\n') of text drawn inside its UiRect.
//
// Fonts are assets, found by name at run time: "DejaVuSans" is the game's
// fonts/DejaVuSans.ttf, which the build copies from Debian's fonts-dejavu-core
// package (with its licence) beside the other assets. A font that cannot be
// found is reported once and drawn in DejaVuSans, or the text is skipped
// without that one; headless runs never load a font at all.
#include <string>

#include <boost/describe.hpp>

#include "platform/Graphic.h"

namespace tvx {

// Where the text sits in its rectangle.
BOOST_DEFINE_ENUM_CLASS(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight)

class Text : public Graphic {
  public:
    std::string text;
    std::string font = "DejaVuSans";
    // Line height in canvas units (pixels at the reference resolution).
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    BOOST_DESCRIBE_CLASS(Text, (Graphic), (text, font, fontSize, alignment), (), ())
};

// The file a font name is opened from, "" when there is none: NAME.ttf in
// $TOLVEX_FONT_DIR, then in the asset folder's fonts/, then in the build's copy
// of the fonts the game ships (on Android, the APK's assets). Never the
// system's font folders.
std::string findFontFile(const std::string& name);

} // namespace tvx
