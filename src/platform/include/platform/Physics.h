#pragma once
// Everything the game needs for 2D physics in one include.
#include "platform/Collider.h"
#include "platform/Collision.h"
#include "platform/PhysicsWorld.h"
#include "platform/RaycastHit.h"
#include "platform/RigidBody.h"
#include "platform/TileMapCollider.h"
