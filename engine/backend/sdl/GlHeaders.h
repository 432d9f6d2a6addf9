#pragma once
// The OpenGL entry points the renderer calls. It keeps to what OpenGL ES 3.0 also has, so a phone build
// only swaps this include for <GLES3/gl3.h> and the shaders' version line.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
