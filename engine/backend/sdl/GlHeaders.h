#pragma once
// The OpenGL entry points the renderer calls. It keeps to what OpenGL ES 3.0 also has, so a phone build
// only swaps this include for <GLES3/gl3.h> and the shaders' version line.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

// Colour textures in the channel order Mesa's software rasterizer keeps its window in: one made with an
// unsized format and data in this order is stored so too, and only such textures and targets get its fast
// paths for rectangles and copies, at about half the cost a pixel. A phone build takes GL_BGRA_EXT for
// both (EXT_texture_format_BGRA8888), or GL_RGBA where that is missing.
inline constexpr GLint kNativeInternalFormat = GL_RGBA;
inline constexpr GLenum kNativeFormat = GL_BGRA;
