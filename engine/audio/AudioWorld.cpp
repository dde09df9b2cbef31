/*
 * Polls the scenes afresh on each call and returns a self-contained snapshot, keeping no state
 * between frames. The camera comes first because its position doubles as the fallback for the
 * survivor's. Both scenes then append to one voice list, and the ambience query is filled in last.
 */
#include "engine/audio/AudioWorld.h"

#include <algorithm>

#include "engine/audio/AudioVolumeSettings.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/terrain/Terrain.h"

namespace engine {

AudioVoiceItem AudioWorld::itemOf(const AudioSource& s) {
    AudioVoiceItem v;
    v.source = s.handle();
    v.position = s.transform()->position();
    // A muted source is still listed, at volume 0, instead of being dropped from the frame.
    v.volume = s.mute ? 0.0f : s.volume;
    v.pitch = s.pitch;
    v.loop = s.loop;
    v.paused = s.paused();
    v.spatialBlend = s.spatialBlend > 0 ? std::min(s.spatialBlend, 1.0f) : 0.0f;  // a NaN is 2D
    v.minDistance = s.minDistance;
    v.maxDistance = s.maxDistance;
    v.rolloff = s.rolloffMode;
    v.music = s.music;
    return v;
}

void AudioWorld::collectScene(const Scene& scene, AudioFrame& out) {
    for (AudioSource* s : scene.findObjectsOfType<AudioSource>())
        if (s->isActiveAndEnabled()) out.voices.push_back(itemOf(*s));
}

AudioFrame AudioWorld::collect(Runtime& rt) {
    AudioFrame frame;
    // Without a main camera the listener keeps the defaults of AudioFrame.
    if (const Camera* main = Camera::main()) {
        const Transform* t = main->transform();
        frame.listener = {t->position(), t->forward(), t->up()};
    }
    collectScene(rt.scene(), frame);
    collectScene(rt.persistentScene(), frame);
    frame.volumes = AudioVolumeSettings::read(PreferenceStore::current());

    AmbienceWhere where;
    for (Terrain* t : rt.scene().findObjectsOfType<Terrain>())
        if (t->terrainData()) {
            where.terrain = t->terrainData().get();
            where.terrainCorner = t->position();
            // The first terrain that has data wins; its pointer is borrowed from the terrain, not
            // owned here.
            break;
        }
    if (where.terrain) {
        // The sea is the object named "Sea"; without one, the terrain's base.
        const GameObject* sea = rt.scene().find("Sea");
        where.seaLevel = sea ? sea->transform()->position().y : where.terrainCorner.y;
        const GameObject* survivor = rt.scene().findWithTag("Player");
        where.listener = frame.listener.position;
        where.survivor = survivor ? survivor->transform()->position() : where.listener;
    }
    // Asked even when no terrain was found; the query then carries its default values.
    frame.ambience = Ambience::at(where);
    return frame;
}

}  // namespace engine
