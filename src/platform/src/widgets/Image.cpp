/*
 * Keeps an image's fill amount in range by clamping it on the way in.
 */
#include "platform/Image.h"

#include "widgets/Fraction.h"

namespace tvx {

void Image::setFillAmount(float amount) {
    fillAmount_ = ui::clampFraction(amount);
}

} // namespace tvx
