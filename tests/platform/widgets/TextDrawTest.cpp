// Texts on a real (or xvfb-run) window; skipped without one.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/Assets.h"
#include "platform/Bitmap.h"
#include "platform/Camera.h"
#include "platform/Display.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/widgets/UiFixture.h"
#include "support/TestWindow.h"

using namespace tvx;

namespace {

class TextDrawTest : public tvxtest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        display = &Engine::get().module<Display>();
        DisplayOptions o;
        o.vsync = false;
        TVX_OPEN_TEST_WINDOW(*display, o);
    }

    // Share of the pixels in the bottom-left rectangle (x, y, w, h) that are clearly white.
    double whiteShare(int x, int y, int w, int h) {
        frames(1);
        display->render();
        // One file per process: ctest runs tests side by side, and other
        // checkouts may run the same tests on the machine at the same time.
        const std::string path = testing::TempDir() + "tolvex_text_" + std::to_string(::getpid()) + ".png";
        EXPECT_TRUE(display->screenshot(path));
        display->present();
        Bitmap img;
        EXPECT_TRUE(loadBitmap(path, img));
        std::remove(path.c_str());
        int white = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) {
                const glm::vec4 p = img.at(i, img.height - 1 - j);
                if (p.r > 0.8f && p.g > 0.8f && p.b > 0.8f) ++white;
            }
        return double(white) / double(w * h);
    }

    Text* text(const char* font) {
        Widget w = widget("Label", {100, 100}, {400, 80});
        w.object->getComponent<Image>()->setEnabled(false);
        auto* t = w.object->addComponent<Text>();
        t->text = "Score 1234";
        t->font = font;
        t->fontSize = 48;
        t->color = {1, 1, 1, 1};
        return t;
    }

    Display* display = nullptr;
};

TEST_F(TextDrawTest, TextIsDrawnInsideItsRectangle) {
    text("DejaVuSans");
    const double inside = whiteShare(100, 100, 400, 80);
    EXPECT_GT(inside, 0.03);
    EXPECT_LT(inside, 0.6);
    EXPECT_EQ(whiteShare(600, 300, 200, 200), 0.0);
}

TEST_F(TextDrawTest, AnUnknownFontIsReportedAndTheDefaultDrawsInstead) {
    text("NoSuchFontAnywhere");
    EXPECT_GT(whiteShare(100, 100, 400, 80), 0.03);
    EXPECT_TRUE(log::contains("Text: no font file \"NoSuchFontAnywhere.ttf\"; drawing it in DejaVuSans"));
}

// A text holding bytes that are not UTF-8 (a download's error quoting them) is
// drawn, each such byte as U+FFFD, exactly as the text written that way.
TEST_F(TextDrawTest, BytesThatAreNotUtf8AreDrawnAsReplacementCharacters) {
    Text* t = text("DejaVuSans");
    t->text = "caf\xE9 \x80 12";
    const double stray = whiteShare(100, 100, 400, 80);
    t->text = "caf\xEF\xBF\xBD \xEF\xBF\xBD 12";
    EXPECT_GT(stray, 0.03);
    EXPECT_EQ(whiteShare(100, 100, 400, 80), stray);
}

TEST_F(TextDrawTest, AWorldSpaceTextIsDrawnWhereTheCameraSeesItsPlaceAndScaled) {
    // Camera at the origin, 90 units of half-height: 4 pixels to a unit.
    Object* cam = Object::create("Cam");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>()->size = 90;
    Object* labels = Object::create("Labels");
    labels->addComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
    Object* label = Object::create("Label", labels);
    label->addComponent<UiRect>()->sizeDelta = {40, 10};
    label->setPosition({-100, -50, 0}); // the screen point (240, 160)
    auto* t = label->addComponent<Text>();
    t->text = "88";
    t->fontSize = 8; // 32 pixels
    t->alignment = TextAnchor::MiddleCenter;
    t->color = {255, 255, 255, 1}; // clamped to white as it is drawn
    EXPECT_GT(whiteShare(200, 140, 80, 40), 0.05);
    EXPECT_EQ(whiteShare(600, 300, 200, 200), 0.0) << "nothing elsewhere";
    label->setPosition({100, 50, 0}); // moved by code: (1040, 560)
    EXPECT_EQ(whiteShare(200, 140, 80, 40), 0.0);
    EXPECT_GT(whiteShare(1000, 540, 80, 40), 0.05);
}

// Texts live in the sprite atlas's page: panels and their labels, one after
// another, are drawn without moving to another texture, also once every
// texture was made again (as after a lost graphics context).
TEST_F(TextDrawTest, PanelsAndTheirTextsAreDrawnFromOneTexture) {
    int n = 0;
    for (const char* s : {"Score: 25", "Coins: 0", "381"}) {
        Widget w = widget("Panel", {100.0f + 300.0f * float(n++), 400}, {260, 80});
        w.object->getComponent<Image>()->color = {0.1f, 0.1f, 0.3f, 1};
        Widget label = widget("Label", {0, 0}, {260, 80}, w.object);
        label.object->getComponent<Image>()->setEnabled(false);
        auto* t = label.object->addComponent<Text>();
        t->text = s;
        t->fontSize = 40;
        t->color = {1, 1, 1, 1};
    }
    const double shown = whiteShare(100, 400, 860, 80);
    EXPECT_GT(shown, 0.02);
    EXPECT_EQ(display->stats().textureSwitches, 1);
    display->rebuildTextures();
    EXPECT_EQ(whiteShare(100, 400, 860, 80), shown);
    EXPECT_EQ(display->stats().textureSwitches, 1);
}

namespace fs = std::filesystem;

// The fonts the game draws with are its own copies, shipped with their licence
// as a packaged app has them: not the system's, even where the system has the same.
TEST(FontFileTest, TheGamesFontsAreTheShippedCopiesWithTheirLicence) {
    for (const char* name : {"DejaVuSans", "DejaVuSans-Bold", "DejaVuSerif-Bold", "DejaVuSansMono-Bold"}) {
        const fs::path file = findFontFile(name);
        ASSERT_FALSE(file.empty()) << name;
        EXPECT_EQ(file.filename(), std::string(name) + ".ttf");
        EXPECT_EQ(file.parent_path().filename(), "fonts") << file;
        EXPECT_NE(file.string().rfind("/usr/share/fonts", 0), 0u) << file;
        EXPECT_TRUE(fs::is_regular_file(file.parent_path() / "DejaVu.copyright")) << file;
        EXPECT_GT(fs::file_size(file), 100'000u) << file;
    }
}

TEST(FontFileTest, FontsAreLookedUpAmongTheAssetsOnly) {
    const fs::path root = fs::path(testing::TempDir()) / ("tolvex_fonts_" + std::to_string(::getpid()));
    fs::create_directories(root / "fonts");
    std::ofstream(root / "fonts" / "Probe.ttf") << "not read here";
    Assets::setRoot(root.string());
    struct Case {
        const char* name;
        bool found;
        const char* why;
    };
    for (const Case& c : {Case{"Probe", true, "a font in the asset folder's fonts/"},
                          Case{"DejaVuSans", true, "the build's copy when the asset folder has none"},
                          Case{"DejaVuSerif", false, "installed on the system, but no asset"},
                          Case{"NoSuchFontAnywhere", false, "nowhere"}}) {
        const std::string file = findFontFile(c.name);
        EXPECT_EQ(!file.empty(), c.found) << c.name << ": " << c.why << " (" << file << ")";
    }
    EXPECT_EQ(fs::path(findFontFile("Probe")), root / "fonts" / "Probe.ttf");
    Assets::setRoot("");
    fs::remove_all(root);
}

} // namespace
