#pragma once
// A line (or lines, split at '\n') of text drawn inside its UiRect.
//
// Fonts are found by name at run time among the system's TrueType fonts:
// "DejaVuSans" is DejaVuSans.ttf from the fonts-dejavu-core package. A font
// that cannot be found is reported once and the text is skipped; headless runs
// never load a font at all.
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

} // namespace tvx
