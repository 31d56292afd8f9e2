#pragma once
// Orthographic camera looking down -z at the plane z = 0. Its object's world
// position is the view centre; the camera's rotation is not applied.
//
// Screen points are in output pixels with the origin at the bottom-left corner
// and y up (the pointer position and widget rectangles use the same).
#include <glm/glm.hpp>

#include "platform/Component.h"

namespace tvx {

class Camera : public Component {
  public:
    float size = 180.0f; // half the view height, world units
    glm::vec4 backgroundColor{0.05f, 0.05f, 0.07f, 1.0f};
    // Brightness of the scene under point lights (1 leaves it undimmed).
    float ambientLight = 0.8f;
    // Moves only the picture, in world units: the frame is drawn from the
    // position plus this, while screenToWorld, worldToScreen and the view
    // rectangle keep to the position, so a kick on screen moves no point the
    // pointer aims at. Set by code, not scene data.
    glm::vec2 pictureOffset{0.0f, 0.0f};

    // The first enabled camera tagged "MainCamera", else the first enabled one.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    glm::ivec2 screenSize() const;
    float aspect() const;
    float pixelsPerUnit() const; // screen pixels per world unit at the current size

    // z: screen depth in front of the camera; the world point's z is the camera's z plus it.
    glm::vec3 screenToWorld(glm::vec3 screen) const;
    // z of the result: the point's depth in front of the camera (world z minus camera z).
    glm::vec3 worldToScreen(glm::vec3 world) const;
    // Visible world rectangle.
    glm::vec2 viewMin() const;
    glm::vec2 viewMax() const;

    void onEnable() override;
    void onDisable() override;

    BOOST_DESCRIBE_CLASS(Camera, (Component), (size, backgroundColor, ambientLight), (), ())

  private:
    int registryIndex_ = -1;
};

} // namespace tvx
