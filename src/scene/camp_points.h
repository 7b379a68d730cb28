#pragma once

#include "game/types.h"

// Points shared by more than one routine or with the set-up.
constexpr Vector3 kPointA = Point(-606.221f, 2670.699f, 324.674f);
constexpr Vector3 kPointB = Point(-522.002f, 2643.797f, 325.395f);

// Sadie's spawn point, the heart of the camp.
constexpr Vector3 kSadieHome = Point(-559.336f, 2708.969f, 320.090f);

// The animals' spawn points: the set-up creates them there and their routines bring them back.
constexpr Vector3 kDogHome = Point(-561.807f, 2688.073f, 319.578f);
constexpr Vector3 kHorseHome = Point(-540.454f, 2700.656f, 319.298f);
constexpr Vector3 kWolfHome = Point(-637.462f, 2699.278f, 341.961f);
