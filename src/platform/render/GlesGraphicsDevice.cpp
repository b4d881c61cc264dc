#include "platform/render/GlesGraphicsDevice.h"

#include "platform/core/Log.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace Crashmoor {
namespace {

GLenum BufferTarget(BufferKind kind) { return kind == BufferKind::Index ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER; }

constexpr GLuint MESH_ATTRIBUTES = 8;
// Textures are made and updated on a unit no draw samples, so making one mid-frame never
// replaces a texture already bound for the next draw.
constexpr GLenum UPLOAD_UNIT = GL_TEXTURE7;

} // namespace

GlesGraphicsDevice::GlesGraphicsDevice() {
    GLint samples = 1;
    Gl<glGetIntegerv>(GL_MAX_SAMPLES, &samples);
    _maxSamples = std::max(1, static_cast<int>(samples));
    Gl<glGenVertexArrays>(1, &_emptyVertexArray);
    Gl<glBindVertexArray>(_emptyVertexArray);
    Gl<glPixelStorei>(GL_UNPACK_ALIGNMENT, 1);
    Gl<glPixelStorei>(GL_PACK_ALIGNMENT, 1);
}

GlesGraphicsDevice::~GlesGraphicsDevice() {
    for (Buffer& b : _buffers)
        if (b.gl) Gl<glDeleteBuffers>(1, &b.gl);
    for (Texture& t : _textures)
        if (t.gl) Gl<glDeleteTextures>(1, &t.gl);
    for (Target& t : _targets) {
        if (t.framebuffer) Gl<glDeleteFramebuffers>(1, &t.framebuffer);
        if (t.colorBuffer) Gl<glDeleteRenderbuffers>(1, &t.colorBuffer);
        if (t.depthBuffer) Gl<glDeleteRenderbuffers>(1, &t.depthBuffer);
    }
    for (unsigned p : _programs)
        if (p) Gl<glDeleteProgram>(p);
    Gl<glDeleteVertexArrays>(1, &_emptyVertexArray);
}

std::string GlesGraphicsDevice::VersionString() {
    const GLubyte* v = glGetString(GL_VERSION);
    return v ? reinterpret_cast<const char*>(v) : "unknown";
}

unsigned GlesGraphicsDevice::CompileShader(unsigned stage, const char* source) {
    GLuint shader = Gl<glCreateShader>(stage);
    Gl<glShaderSource>(shader, 1, &source, nullptr);
    Gl<glCompileShader>(shader);
    GLint ok = 0;
    Gl<glGetShaderiv>(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        Gl<glGetShaderInfoLog>(shader, sizeof log, nullptr, log);
        Log::Error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader does not compile: " + log);
        Gl<glDeleteShader>(shader);
        return 0;
    }
    return shader;
}

BufferHandle GlesGraphicsDevice::CreateBuffer(BufferKind kind, size_t bytes, const void* data, bool dynamic) {
    Buffer b;
    b.target = BufferTarget(kind);
    b.size = bytes;
    b.dynamic = dynamic;
    Gl<glGenBuffers>(1, &b.gl);
    Gl<glBindBuffer>(b.target, b.gl);
    Gl<glBufferData>(b.target, static_cast<GLsizeiptr>(bytes), data, dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    _buffers.push_back(b);
    return BufferHandle{static_cast<uint32_t>(_buffers.size() - 1)};
}

void GlesGraphicsDevice::UpdateBuffer(BufferHandle h, size_t bytes, const void* data) {
    if (h.id == 0 || h.id >= _buffers.size() || bytes == 0) return;
    Buffer& b = _buffers[h.id];
    Gl<glBindBuffer>(b.target, b.gl);
    if (bytes > b.size) {
        b.size = std::max(bytes, b.size * 2);
        Gl<glBufferData>(b.target, static_cast<GLsizeiptr>(b.size), nullptr, GL_DYNAMIC_DRAW);
    }
    Gl<glBufferSubData>(b.target, 0, static_cast<GLsizeiptr>(bytes), data);
}

void GlesGraphicsDevice::UpdateBufferRange(BufferHandle h, size_t offset, size_t bytes, const void* data) {
    if (h.id == 0 || h.id >= _buffers.size() || bytes == 0) return;
    Buffer& b = _buffers[h.id];
    if (offset + bytes > b.size) return;
    Gl<glBindBuffer>(b.target, b.gl);
    Gl<glBufferSubData>(b.target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
}

void GlesGraphicsDevice::DestroyBuffer(BufferHandle h) {
    if (h.id == 0 || h.id >= _buffers.size()) return;
    if (_buffers[h.id].gl) Gl<glDeleteBuffers>(1, &_buffers[h.id].gl);
    _buffers[h.id] = Buffer{};
}

unsigned GlesGraphicsDevice::GlBuffer(BufferHandle h) const { return h.id < _buffers.size() ? _buffers[h.id].gl : 0; }

uint32_t GlesGraphicsDevice::AddTexture(unsigned gl, const TextureDesc& desc) {
    _textures.push_back(Texture{gl, desc});
    return static_cast<uint32_t>(_textures.size() - 1);
}

TextureHandle GlesGraphicsDevice::CreateTexture(const TextureDesc& desc, const void* rgba) {
    GLuint tex = 0;
    Gl<glGenTextures>(1, &tex);
    Gl<glActiveTexture>(UPLOAD_UNIT);
    Gl<glBindTexture>(GL_TEXTURE_2D, tex);
    if (desc.format == TextureFormat::Depth) {
        Gl<glTexImage2D>(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, desc.width, desc.height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        Gl<glTexParameteri>(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        Gl<glTexParameteri>(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    } else {
        Gl<glTexImage2D>(GL_TEXTURE_2D, 0, GL_RGBA8, desc.width, desc.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        if (desc.mipmaps) Gl<glGenerateMipmap>(GL_TEXTURE_2D);
    }
    const GLint filter = desc.linearFilter ? GL_LINEAR : GL_NEAREST;
    Gl<glTexParameteri>(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    Gl<glTexParameteri>(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    desc.mipmaps ? (desc.linearFilter ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : filter);
    const GLint wrap = desc.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    Gl<glTexParameteri>(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    Gl<glTexParameteri>(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return TextureHandle{AddTexture(tex, desc)};
}

void GlesGraphicsDevice::UpdateTexture(TextureHandle h, int width, int height, const void* rgba) {
    if (h.id == 0 || h.id >= _textures.size()) return;
    Texture& t = _textures[h.id];
    Gl<glActiveTexture>(UPLOAD_UNIT);
    Gl<glBindTexture>(GL_TEXTURE_2D, t.gl);
    if (width != t.desc.width || height != t.desc.height) {
        t.desc.width = width;
        t.desc.height = height;
        Gl<glTexImage2D>(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    } else {
        Gl<glTexSubImage2D>(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    }
    if (t.desc.mipmaps) Gl<glGenerateMipmap>(GL_TEXTURE_2D);
}

void GlesGraphicsDevice::DestroyTexture(TextureHandle h) {
    if (h.id == 0 || h.id >= _textures.size()) return;
    if (_textures[h.id].gl) Gl<glDeleteTextures>(1, &_textures[h.id].gl);
    _textures[h.id] = Texture{};
}

TargetHandle GlesGraphicsDevice::CreateTarget(const TargetDesc& desc) {
    Target t;
    t.desc = desc;
    t.desc.samples = std::clamp(desc.samples, 1, _maxSamples);
    Gl<glGenFramebuffers>(1, &t.framebuffer);
    Gl<glBindFramebuffer>(GL_FRAMEBUFFER, t.framebuffer);
    if (desc.color) {
        if (t.desc.samples > 1) {
            Gl<glGenRenderbuffers>(1, &t.colorBuffer);
            Gl<glBindRenderbuffer>(GL_RENDERBUFFER, t.colorBuffer);
            Gl<glRenderbufferStorageMultisample>(GL_RENDERBUFFER, t.desc.samples, GL_RGBA8, desc.width, desc.height);
            Gl<glFramebufferRenderbuffer>(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.colorBuffer);
        } else {
            TextureDesc td;
            td.width = desc.width;
            td.height = desc.height;
            td.repeat = false;
            const TextureHandle tex = CreateTexture(td, nullptr);
            t.colorTexture = tex.id;
            Gl<glBindFramebuffer>(GL_FRAMEBUFFER, t.framebuffer);
            Gl<glFramebufferTexture2D>(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _textures[tex.id].gl, 0);
        }
    } else {
        const GLenum none = GL_NONE;
        Gl<glDrawBuffers>(1, &none);
        Gl<glReadBuffer>(GL_NONE);
    }
    if (desc.depth) {
        if (desc.depthTexture) {
            TextureDesc td;
            td.width = desc.width;
            td.height = desc.height;
            td.format = TextureFormat::Depth;
            td.repeat = false;
            const TextureHandle tex = CreateTexture(td, nullptr);
            t.depthTexture = tex.id;
            Gl<glBindFramebuffer>(GL_FRAMEBUFFER, t.framebuffer);
            Gl<glFramebufferTexture2D>(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _textures[tex.id].gl, 0);
        } else {
            Gl<glGenRenderbuffers>(1, &t.depthBuffer);
            Gl<glBindRenderbuffer>(GL_RENDERBUFFER, t.depthBuffer);
            if (t.desc.samples > 1)
                Gl<glRenderbufferStorageMultisample>(GL_RENDERBUFFER, t.desc.samples, GL_DEPTH_COMPONENT24, desc.width, desc.height);
            else
                Gl<glRenderbufferStorage>(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, desc.width, desc.height);
            Gl<glFramebufferRenderbuffer>(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depthBuffer);
        }
    }
    const GLenum status = Gl<glCheckFramebufferStatus>(GL_FRAMEBUFFER);
    Gl<glBindFramebuffer>(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("render target " + std::to_string(desc.width) + "x" + std::to_string(desc.height) + " is incomplete (status " +
                   std::to_string(status) + ")");
    }
    _targets.push_back(t);
    return TargetHandle{static_cast<uint32_t>(_targets.size() - 1)};
}

void GlesGraphicsDevice::DestroyTarget(TargetHandle h) {
    if (h.id == 0 || h.id >= _targets.size()) return;
    Target& t = _targets[h.id];
    if (t.framebuffer) Gl<glDeleteFramebuffers>(1, &t.framebuffer);
    if (t.colorBuffer) Gl<glDeleteRenderbuffers>(1, &t.colorBuffer);
    if (t.depthBuffer) Gl<glDeleteRenderbuffers>(1, &t.depthBuffer);
    if (t.colorTexture) DestroyTexture(TextureHandle{t.colorTexture});
    if (t.depthTexture) DestroyTexture(TextureHandle{t.depthTexture});
    t = Target{};
}

TextureHandle GlesGraphicsDevice::TargetTexture(TargetHandle h) {
    if (h.id == 0 || h.id >= _targets.size()) return {};
    const Target& t = _targets[h.id];
    return TextureHandle{t.colorTexture ? t.colorTexture : t.depthTexture};
}

unsigned GlesGraphicsDevice::Framebuffer(TargetHandle h) const { return h.id < _targets.size() ? _targets[h.id].framebuffer : 0; }

ProgramHandle GlesGraphicsDevice::CreateProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vs = CompileShader(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) {
        if (vs) Gl<glDeleteShader>(vs);
        if (fs) Gl<glDeleteShader>(fs);
        return {};
    }
    GLuint program = Gl<glCreateProgram>();
    Gl<glAttachShader>(program, vs);
    Gl<glAttachShader>(program, fs);
    Gl<glLinkProgram>(program);
    Gl<glDeleteShader>(vs);
    Gl<glDeleteShader>(fs);
    GLint ok = 0;
    Gl<glGetProgramiv>(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        Gl<glGetProgramInfoLog>(program, sizeof log, nullptr, log);
        Log::Error(std::string("shader program does not link: ") + log);
        Gl<glDeleteProgram>(program);
        return {};
    }
    _programs.push_back(program);
    return ProgramHandle{static_cast<uint32_t>(_programs.size() - 1)};
}

int GlesGraphicsDevice::UniformLocation(ProgramHandle h, const char* name) {
    if (h.id == 0 || h.id >= _programs.size()) return -1;
    return Gl<glGetUniformLocation>(_programs[h.id], name);
}

void GlesGraphicsDevice::BeginPass(TargetHandle target, int width, int height, const Color* clearColor, bool clearDepth) {
    Gl<glBindFramebuffer>(GL_FRAMEBUFFER, Framebuffer(target));
    Gl<glViewport>(0, 0, width, height);
    GLbitfield mask = 0;
    if (clearColor) {
        Gl<glClearColor>(clearColor->r, clearColor->g, clearColor->b, clearColor->a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (clearDepth) {
        Gl<glDepthMask>(GL_TRUE);
        Gl<glClearDepthf>(1.0f);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask) Gl<glClear>(mask);
}

void GlesGraphicsDevice::ApplyPipeline(const PipelineState& s) {
    Gl<glUseProgram>(s.program.id < _programs.size() ? _programs[s.program.id] : 0);
    _layout = s.layout;
    switch (s.blend) {
    case BlendMode::Opaque: Gl<glDisable>(GL_BLEND); break;
    case BlendMode::Alpha:
        Gl<glEnable>(GL_BLEND);
        Gl<glBlendFuncSeparate>(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        Gl<glEnable>(GL_BLEND);
        Gl<glBlendFunc>(GL_SRC_ALPHA, GL_ONE);
        break;
    case BlendMode::Premultiplied:
        Gl<glEnable>(GL_BLEND);
        Gl<glBlendFunc>(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
    if (s.cull == CullMode::None) {
        Gl<glDisable>(GL_CULL_FACE);
    } else {
        Gl<glEnable>(GL_CULL_FACE);
        Gl<glCullFace>(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    if (s.depthTest) Gl<glEnable>(GL_DEPTH_TEST);
    else Gl<glDisable>(GL_DEPTH_TEST);
    Gl<glDepthFunc>(GL_LEQUAL);
    Gl<glDepthMask>(s.depthWrite ? GL_TRUE : GL_FALSE);
    if (s.depthBias != 0.0f) {
        Gl<glEnable>(GL_POLYGON_OFFSET_FILL);
        Gl<glPolygonOffset>(s.depthBias, s.depthBias);
    } else {
        Gl<glDisable>(GL_POLYGON_OFFSET_FILL);
    }
}

void GlesGraphicsDevice::SetUniform(int l, float v) {
    if (l >= 0) Gl<glUniform1f>(l, v);
}
void GlesGraphicsDevice::SetUniform(int l, const Vector2& v) {
    if (l >= 0) Gl<glUniform2f>(l, v.x, v.y);
}
void GlesGraphicsDevice::SetUniform(int l, const Vector3& v) {
    if (l >= 0) Gl<glUniform3f>(l, v.x, v.y, v.z);
}
void GlesGraphicsDevice::SetUniform(int l, const Vector4& v) {
    if (l >= 0) Gl<glUniform4f>(l, v.x, v.y, v.z, v.w);
}
void GlesGraphicsDevice::SetUniform(int l, const Matrix4& v) {
    if (l >= 0) Gl<glUniformMatrix4fv>(l, 1, GL_FALSE, &v[0][0]);
}
void GlesGraphicsDevice::SetUniformInt(int l, int v) {
    if (l >= 0) Gl<glUniform1i>(l, v);
}

void GlesGraphicsDevice::BindTexture(int unit, TextureHandle h) {
    Gl<glActiveTexture>(GL_TEXTURE0 + static_cast<GLenum>(unit));
    Gl<glBindTexture>(GL_TEXTURE_2D, h.id < _textures.size() ? _textures[h.id].gl : 0);
}

void GlesGraphicsDevice::Draw(const DrawCall& call) {
    if (call.count <= 0 || call.instanceCount <= 0) return;
    ++_drawCalls;
    for (GLuint a = 0; a < 9; ++a) Gl<glDisableVertexAttribArray>(a);
    if (_layout == VertexLayout::Mesh) {
        Gl<glBindBuffer>(GL_ARRAY_BUFFER, GlBuffer(call.vertices));
        const GLsizei stride = sizeof(MeshVertex);
        Gl<glEnableVertexAttribArray>(0);
        Gl<glVertexAttribPointer>(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        Gl<glEnableVertexAttribArray>(1);
        Gl<glVertexAttribPointer>(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        Gl<glEnableVertexAttribArray>(2);
        Gl<glVertexAttribPointer>(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        Gl<glBindBuffer>(GL_ARRAY_BUFFER, GlBuffer(call.instances));
        const GLsizei istride = sizeof(InstanceData);
        const size_t base = static_cast<size_t>(call.firstInstance) * sizeof(InstanceData);
        for (GLuint c = 0; c < 4; ++c) {
            Gl<glEnableVertexAttribArray>(3 + c);
            Gl<glVertexAttribPointer>(3 + c, 4, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<void*>(base + sizeof(Vector4) * c));
            Gl<glVertexAttribDivisor>(3 + c, 1);
        }
        Gl<glEnableVertexAttribArray>(7);
        Gl<glVertexAttribPointer>(7, 4, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<void*>(base + offsetof(InstanceData, tint)));
        Gl<glVertexAttribDivisor>(7, 1);
        Gl<glBindBuffer>(GL_ELEMENT_ARRAY_BUFFER, GlBuffer(call.indices));
        Gl<glDrawElementsInstanced>(GL_TRIANGLES, call.count, GL_UNSIGNED_SHORT,
                                reinterpret_cast<void*>(static_cast<size_t>(call.first) * 2), call.instanceCount);
        for (GLuint a = 3; a < MESH_ATTRIBUTES; ++a) Gl<glVertexAttribDivisor>(a, 0);
    } else if (_layout == VertexLayout::Color) {
        Gl<glBindBuffer>(GL_ARRAY_BUFFER, GlBuffer(call.vertices));
        const GLsizei stride = sizeof(ColorVertex);
        Gl<glEnableVertexAttribArray>(0);
        Gl<glVertexAttribPointer>(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ColorVertex, position)));
        Gl<glEnableVertexAttribArray>(2);
        Gl<glVertexAttribPointer>(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ColorVertex, uv)));
        Gl<glEnableVertexAttribArray>(8);
        Gl<glVertexAttribPointer>(8, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ColorVertex, rgba)));
        if (call.indices) {
            Gl<glBindBuffer>(GL_ELEMENT_ARRAY_BUFFER, GlBuffer(call.indices));
            Gl<glDrawElements>(GL_TRIANGLES, call.count, GL_UNSIGNED_SHORT, reinterpret_cast<void*>(static_cast<size_t>(call.first) * 2));
        } else {
            Gl<glDrawArrays>(GL_TRIANGLES, call.first, call.count);
        }
    } else {
        Gl<glDrawArrays>(GL_TRIANGLES, 0, 3);
    }
}

void GlesGraphicsDevice::Blit(TargetHandle from, TargetHandle to, int width, int height) {
    Gl<glBindFramebuffer>(GL_READ_FRAMEBUFFER, Framebuffer(from));
    Gl<glBindFramebuffer>(GL_DRAW_FRAMEBUFFER, Framebuffer(to));
    Gl<glBlitFramebuffer>(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    Gl<glBindFramebuffer>(GL_FRAMEBUFFER, 0);
}

bool GlesGraphicsDevice::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) {
    rgba.resize(static_cast<size_t>(width) * height * 4);
    Gl<glBindFramebuffer>(GL_FRAMEBUFFER, 0);
    Gl<glReadPixels>(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return Gl<glGetError>() == GL_NO_ERROR;
}

} // namespace Crashmoor
