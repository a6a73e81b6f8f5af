#include "engine/render/GLProgram.h"

#include <utility>

namespace eng {

namespace {

const char* const kVertexTextureColor = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const kFragmentTextureColor = R"(
precision mediump float;
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

const char* const kVertexPosition = R"(
attribute vec2 a_position;
uniform mat4 u_mvp;
void main() {
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
}
)";

const char* const kFragmentUniformColor = R"(
precision mediump float;
uniform vec4 u_color;
void main() {
    gl_FragColor = u_color;
}
)";

const char* const kVertexTexture = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
}
)";

const char* const kFragmentTextureUniformColor = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform vec4 u_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = u_color * texture2D(u_texture, v_texCoord);
}
)";

const char* const kVertexTextureColorMulti = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute float a_texSlot;
uniform mat4 u_mvp;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
varying mediump float v_texSlot;
void main() {
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
    v_texSlot = a_texSlot;
}
)";

const char* const kFragmentTextureColorMulti = R"(
precision mediump float;
uniform sampler2D u_texture0;
uniform sampler2D u_texture1;
uniform sampler2D u_texture2;
uniform sampler2D u_texture3;
uniform sampler2D u_texture4;
uniform sampler2D u_texture5;
uniform sampler2D u_texture6;
uniform sampler2D u_texture7;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
varying mediump float v_texSlot;
void main() {
    vec4 texel;
    if (v_texSlot < 3.5) {
        if (v_texSlot < 0.5) {
            texel = texture2D(u_texture0, v_texCoord);
        } else if (v_texSlot < 1.5) {
            texel = texture2D(u_texture1, v_texCoord);
        } else if (v_texSlot < 2.5) {
            texel = texture2D(u_texture2, v_texCoord);
        } else {
            texel = texture2D(u_texture3, v_texCoord);
        }
    } else if (v_texSlot < 4.5) {
        texel = texture2D(u_texture4, v_texCoord);
    } else if (v_texSlot < 5.5) {
        texel = texture2D(u_texture5, v_texCoord);
    } else if (v_texSlot < 6.5) {
        texel = texture2D(u_texture6, v_texCoord);
    } else {
        texel = texture2D(u_texture7, v_texCoord);
    }
    gl_FragColor = v_color * texel;
}
)";

}  // namespace

GLProgram::GLProgram(std::string name, std::string vertexSource, std::string fragmentSource)
    : m_name(std::move(name)),
      m_vertexSource(std::move(vertexSource)),
      m_fragmentSource(std::move(fragmentSource)) {}

const GLProgram* GLProgram::positionTextureColor() {
    static const GLProgram program("PositionTextureColor", kVertexTextureColor,
                                   kFragmentTextureColor);
    return &program;
}

const GLProgram* GLProgram::positionUniformColor() {
    static const GLProgram program("PositionUniformColor", kVertexPosition, kFragmentUniformColor);
    return &program;
}

const GLProgram* GLProgram::positionTextureColorMulti() {
    static const GLProgram program("PositionTextureColorMulti", kVertexTextureColorMulti,
                                   kFragmentTextureColorMulti);
    return &program;
}

const GLProgram* GLProgram::positionTextureUniformColor() {
    static const GLProgram program("PositionTextureUniformColor", kVertexTexture,
                                   kFragmentTextureUniformColor);
    return &program;
}

}  // namespace eng
