#pragma once

#include <string>

namespace eng {

// A shader program as GLSL ES 1.00 sources; a GL backend compiles it on first use. Every program
// reads attribute 0 "a_position" (vec2), 1 "a_color" (vec4) and 2 "a_texCoord" (vec2), and the
// uniforms "u_mvp", "u_texture" and "u_color" where it uses them.
class GLProgram {
public:
    // Textured, vertex-coloured quads (sprites, labels, particles, gradients).
    static const GLProgram* positionTextureColor();
    // Vertex-coloured quads without a texture.
    static const GLProgram* positionColor();
    // Flat "u_color" fill.
    static const GLProgram* positionUniformColor();
    // The texture as it is: copies of pictures already drawn.
    static const GLProgram* positionTexture();
    // Texture multiplied by "u_color" (laser ribbons drawn by custom commands).
    static const GLProgram* positionTextureUniformColor();
    // What a backend runs for a textured coloured batch of `count` textures (2 up to
    // DrawState::kMaxTextures): attribute 3 "a_texSlot" picks one of "u_texture0".. per quad.
    // One program per count: a software rasteriser runs every branch of the pick, so a batch
    // of two textures must not pay for eight.
    static const GLProgram* positionTextureColorMulti(int count);

    GLProgram(std::string name, std::string vertexSource, std::string fragmentSource);

    const std::string& getName() const { return m_name; }
    const std::string& getVertexSource() const { return m_vertexSource; }
    const std::string& getFragmentSource() const { return m_fragmentSource; }

private:
    std::string m_name;
    std::string m_vertexSource;
    std::string m_fragmentSource;
};

}  // namespace eng
