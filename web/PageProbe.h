// What the page's own test reads of the running game, through functions the page's script
// calls (Module.ccall): where the last frame drew a UI element, a saved preference, an input
// axis, whether a button is held. Read-only: nothing here changes the game.
#pragma once

namespace engine {
class DesktopBackend;
}

namespace web {

// The backend whose last drawn layout the probes read (null: none).
void probeBackend(engine::DesktopBackend* backend);

}  // namespace web
