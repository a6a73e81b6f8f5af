/*
 * Holds the GLSL sources of the shader programs and hands out one shared GLProgram for each,
 * created on first request. Nothing is compiled here: the objects carry only a name and two source
 * texts. The address of a program serves as its identity, so the accessors return the same pointer
 * on every call. Programs for batches of several textures have their fragment source generated for
 * the number of textures asked for.
 */
#include "engine/render/GLProgram.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/DrawState.h"

namespace eng {

namespace {

// The attribute and uniform names are a contract with the backend, which binds and looks them up
// by these exact strings. A name changed on one side only would silently lose its data.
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

// The texel is multiplied by the interpolated vertex colour, so white vertices show the texture
// unchanged.
const char* const kFragmentTextureColor = R"(
precision mediump float;
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// The same position and colour as the textured program, without texture coordinates, so the
// fragment stage samples nothing.
const char* const kVertexColor = R"(
attribute vec2 a_position;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
}
)";

const char* const kFragmentColor = R"(
precision mediump float;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// Reads positions alone; the colour comes from a uniform and is the same for the whole draw.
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

// Shared by the two programs that ignore vertex colours, plain and tinted by `u_color`.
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

const char* const kFragmentTexture = R"(
precision mediump float;
uniform sampler2D u_texture;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

// The slot travels as a float varying, since GLSL ES 1.00 has no integer attributes or varyings.
// All four corners of a quad carry the same slot, so interpolation leaves it constant up to
// rounding.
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

// The pick of slot `first`..`first + count - 1` as nested halves, so no slot is more than a few
// comparisons deep.
std::string pickTexel(int first, int count, const std::string& indent) {
    // One slot left: the end of the recursion, which emits the actual sample.
    if (count == 1) {
        return indent + "texel = texture2D(u_texture" + std::to_string(first) + ", v_texCoord);\n";
    }
    // For slots 0 to 2, low is 1: below 0.5 picks slot 0, otherwise below 1.5 picks slot 1, else
    // slot 2. Thresholds halfway between slots absorb rounding of the interpolated value. Eight
    // slots take three comparisons.
    const int low = count / 2;
    return indent + "if (v_texSlot < " + std::to_string(first + low) + ".0 - 0.5) {\n" +
           pickTexel(first, low, indent + "    ") + indent + "} else {\n" +
           pickTexel(first + low, count - low, indent + "    ") + indent + "}\n";
}

// Declares one sampler per texture instead of an array, because GLSL ES 1.00 does not promise that
// a fragment shader can index samplers by a computed value.
std::string multiFragment(int count) {
    std::string source = "precision mediump float;\n";
    for (int i = 0; i < count; ++i) {
        source += "uniform sampler2D u_texture" + std::to_string(i) + ";\n";
    }
    source +=
        "varying lowp vec4 v_color;\n"
        "varying mediump vec2 v_texCoord;\n"
        "varying mediump float v_texSlot;\n"
        "void main() {\n"
        "    vec4 texel;\n";
    source += pickTexel(0, count, "    ");
    source += "    gl_FragColor = v_color * texel;\n}\n";
    return source;
}

}  // namespace

GLProgram::GLProgram(std::string name, std::string vertexSource, std::string fragmentSource)
    : m_name(std::move(name)),
      m_vertexSource(std::move(vertexSource)),
      m_fragmentSource(std::move(fragmentSource)) {}

// A function-local static is built at the first call and keeps its address until the program ends.
// The backend relies on that, both to cache the compiled program and to recognise this one by
// comparing pointers.
const GLProgram* GLProgram::positionTextureColor() {
    static const GLProgram program("PositionTextureColor", kVertexTextureColor,
                                   kFragmentTextureColor);
    return &program;
}

const GLProgram* GLProgram::positionColor() {
    static const GLProgram program("PositionColor", kVertexColor, kFragmentColor);
    return &program;
}

const GLProgram* GLProgram::positionUniformColor() {
    static const GLProgram program("PositionUniformColor", kVertexPosition, kFragmentUniformColor);
    return &program;
}

// Counts outside 2 to 8 are pulled into that range. The array has one entry more than the largest
// count so that the count itself is the index; entries 0 and 1 stay empty.
const GLProgram* GLProgram::positionTextureColorMulti(int count) {
    count = std::clamp(count, 2, DrawState::kMaxTextures);
    static std::array<std::unique_ptr<GLProgram>, DrawState::kMaxTextures + 1> programs;
    std::unique_ptr<GLProgram>& program = programs[static_cast<std::size_t>(count)];
    // Each count gets its own program, so a batch of three textures does not declare samplers it
    // leaves unused.
    if (!program) {
        program = std::make_unique<GLProgram>("PositionTextureColorMulti" + std::to_string(count),
                                              kVertexTextureColorMulti, multiFragment(count));
    }
    return program.get();
}

const GLProgram* GLProgram::positionTexture() {
    static const GLProgram program("PositionTexture", kVertexTexture, kFragmentTexture);
    return &program;
}

const GLProgram* GLProgram::positionTextureUniformColor() {
    static const GLProgram program("PositionTextureUniformColor", kVertexTexture,
                                   kFragmentTextureUniformColor);
    return &program;
}

}  // namespace eng
