// The base of all twelve line managers (unrelated to the service base prison::BaseMgr<T>).
#pragma once

#include <memory>
#include <string_view>

#include "engine/Component.h"

namespace engine {
class AudioClip;
}

namespace prison::lines {

// A scene component without fields. ClassName() is the manager's class name as text
// ("ProLine1Mgr", "SpecProLine2Mgr", ...), which prisoners keep as their last activity and
// the prisoner manager compares with it.
class BaseMgr : public engine::Component {
public:
    virtual void Init() {}
    virtual void CreateProLine(bool isCreate) { (void)isCreate; }
    virtual std::string_view ClassName() const = 0;
    // Plays a clip of one of the line's stations once (FuncUtil.PlayMusic); the base plays it on
    // the first audio source below the manager, if any.
    virtual void PlayMusic(const std::shared_ptr<engine::AudioClip>& ac);
};

} // namespace prison::lines
