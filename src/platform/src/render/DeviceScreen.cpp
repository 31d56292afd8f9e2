// The device's own screen values. Only Android has any: SDL reports the
// display's density, and the safe area comes from the game's activity
// (android/app/src/main/java/org/tolvex/game/TolvexActivity.java,
// safeAreaInsets()), as SDL 2.26 has no call for it.
#include "platform/DeviceScreen.h"

#include <SDL.h>

#ifdef __ANDROID__
#include <jni.h>
#endif

namespace tvx {

#ifdef __ANDROID__
namespace {

// Densities outside this are a device misreporting itself (some report 0 or
// their density bucket's 160): better no physical size than a wrong one.
constexpr float kLowestDpi = 72.0f;
constexpr float kHighestDpi = 1000.0f;

bool plausible(float dpi) {
    return dpi >= kLowestDpi && dpi <= kHighestDpi;
}

// TolvexActivity.safeAreaInsets(): {left, top, right, bottom} in pixels, the
// last insets the activity's window was given on the UI thread.
std::optional<Insets> activityInsets() {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!env || !activity) return std::nullopt;
    std::optional<Insets> out;
    jclass cls = env->GetObjectClass(activity);
    jmethodID method = cls ? env->GetStaticMethodID(cls, "safeAreaInsets", "()[I") : nullptr;
    if (method) {
        auto values = static_cast<jintArray>(env->CallStaticObjectMethod(cls, method));
        if (values && !env->ExceptionCheck() && env->GetArrayLength(values) == 4) {
            jint v[4] = {0, 0, 0, 0};
            env->GetIntArrayRegion(values, 0, 4, v);
            if (v[0] >= 0 && v[1] >= 0 && v[2] >= 0 && v[3] >= 0) out = Insets{v[0], v[1], v[2], v[3]};
        }
        if (values) env->DeleteLocalRef(values);
    }
    // An activity without the method (or one that threw) leaves no exception
    // pending for SDL's next call into Java.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        out.reset();
    }
    if (cls) env->DeleteLocalRef(cls);
    env->DeleteLocalRef(activity); // SDL hands out a local reference for the caller to drop
    return out;
}

} // namespace
#endif

float DeviceScreen::dpi() {
#ifdef __ANDROID__
    // SDL's diagonal density on Android is the density bucket (420, 480, ...);
    // the vertical one is the panel's own, and the camera scales by height.
    float diagonal = 0, horizontal = 0, vertical = 0;
    if (SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) != 0) return 0.0f;
    if (plausible(vertical)) return vertical;
    return plausible(diagonal) ? diagonal : 0.0f;
#else
    // A desktop monitor's density would make every size depend on the desk it
    // stands on; the desktop keeps the layout's sizes.
    return 0.0f;
#endif
}

std::optional<Insets> DeviceScreen::safeArea() {
#ifdef __ANDROID__
    return activityInsets();
#else
    return std::nullopt;
#endif
}

void DeviceScreen::apply() {
    if (Screen::dpi() <= 0.0f)
        if (const float d = dpi(); d > 0.0f) Screen::setDpi(d);
    if (Screen::safeArea() == Insets{})
        if (const std::optional<Insets> s = safeArea()) Screen::setSafeArea(*s);
}

} // namespace tvx
