#pragma once
// A picture filling its UiRect: a sprite by name (an empty name draws a plain
// block of colour), tinted by `color`. A Filled image shows only the left part
// of itself, fillAmount() of its width: health bars, ammunition bars.
#include <string>

#include <boost/describe.hpp>

#include "platform/Graphic.h"

namespace tvx {

BOOST_DEFINE_ENUM_CLASS(ImageType, Simple, Filled)

class Image : public Graphic {
  public:
    std::string sprite;
    // Named apart from the component kind, which scene files store as "type".
    ImageType imageType = ImageType::Simple;

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1], so a bar never overflows its frame.
    void setFillAmount(float amount);

    BOOST_DESCRIBE_CLASS(Image, (Graphic), (sprite, imageType), (), (fillAmount_))

  private:
    float fillAmount_ = 1.0f;
};

} // namespace tvx
