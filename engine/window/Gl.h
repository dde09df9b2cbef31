// OpenGL for the window: OpenGL 3.3 core through libepoxy on the desktop, WebGL 2 (OpenGL
// ES 3.0) in the browser. The engine draws with the calls both have; a shader's version line
// and precision come from GlProgram, per target.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
