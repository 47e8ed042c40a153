// The screen drawn offscreen as the player sees it, for the end-to-end tests that look at the game's pictures.
// Header only: the window library it draws with is linked into the end-to-end tests alone.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/window/ArtSet.h"
#include "engine/window/Offscreen.h"
#include "engine/window/SceneRenderer.h"

namespace prison::testing {

struct ScreenShot {
    std::set<std::string> art;        // the art files the drawing used
    std::set<std::string> withoutArt; // drawn as placeholders, and not named by the art table's "withoutArt"
    // " name name ..." of withoutArt, for a failure message; empty when everything had its picture.
    std::string missing() const {
        std::string list;
        for (const std::string& name : withoutArt) list += " " + name;
        return list;
    }
};

// Draws the screen at `scale` of its size, and writes it as <name>.png into PRISON_SHOTS_DIR when that is set.
inline ScreenShot Shoot(const std::string& name, float scale = 0.5f) {
    engine::window::Offscreen target(scale);
    EXPECT_TRUE(target.ok()) << target.error();
    if (!target.ok()) return {};
    target.Render();
    if (const char* dir = std::getenv("PRISON_SHOTS_DIR")) {
        EXPECT_TRUE(target.SavePng((std::filesystem::path(dir) / (name + ".png")).string())) << target.error();
    }
    ScreenShot shot{target.scene()->drawnArt(), target.scene()->placeholders()};
    // What the art table knowingly leaves without a picture is no fault.
    for (const auto& [known, why] : engine::window::ArtSet::Current().withoutArt()) shot.withoutArt.erase(known);
    return shot;
}

} // namespace prison::testing
