// The ad test panel: each button calls one operation of the mediation manager, so every
// ad path can be tried by hand on a device.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Sequence.h"

class Test1 : public engine::Component {
public:
    void admbr();
    void Request_Interstitial();
    void pause_over();
    void Show_Banner();
    void Hide_Banner();
    void admob_rewa();
    void iron_banner();
    void iron_inter_load();
    void iron_inter();
    void firewalll();
    void show_vidnet_vid();
    void Load_(std::string namel);
    void Show_Interstitial();
    void Show_cb();
    void Show_cb_Rewarded();
    void Show_Adcolony();
    void iron_rewar();

private:
    engine::Sequence delay(std::string name);
};
