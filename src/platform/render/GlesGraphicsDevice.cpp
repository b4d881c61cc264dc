/*
 * Turns handle-based graphics calls into OpenGL ES 3.0 calls. The create methods append a record
 * to a table and return its index as the handle; slot 0 holds an empty record that stands for
 * "none", and a destroyed slot is blanked and not given out again, so an old handle finds nothing
 * instead of another object. A pass runs in order: BeginPass picks and clears the framebuffer,
 * ApplyPipeline sets the program, the fixed state and the vertex layout, uniforms and textures
 * follow, and Draw reads the layout that ApplyPipeline left. The bind and switch helpers compare
 * with _state before calling OpenGL, so a context change made around them leaves _state wrong and
 * later calls are skipped by mistake.
 */
#include "platform/render/GlesGraphicsDevice.h"

#include "platform/core/Log.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

namespace Crashmoor {
namespace {

GLenum BufferTarget(BufferKind kind) { return kind == BufferKind::Index ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER; }

// Mesh draws use attribute locations 0 to 7: 0 to 2 come from the vertex (position, normal, uv), 3
// to 6 are four instance rows and 7 is the instance tint. Location 8, just past this count, is the
// colour of a ColorVertex. The vertex shaders must declare the same locations.
constexpr GLuint MESH_ATTRIBUTES = 8;
// Textures are made and updated on a unit no draw samples, so making one mid-frame never
// replaces a texture already bound for the next draw.
constexpr unsigned UPLOAD_UNIT = 7;

} // namespace

// Needs the context to be current already, since it queries the driver and creates an object.
GlesGraphicsDevice::GlesGraphicsDevice(ProgramCache programCache) : _programCache(std::move(programCache)) {
    GLint formats = 0;
    Gl<glGetIntegerv>(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    // Zero formats turns the program cache off in CreateProgram, whatever the cache itself says.
    _programBinaryFormats = formats;
    // These strings go into every cache key, so a driver that reports another version looks up
    // other entries. The newline keeps neighbouring strings from running together.
    for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
        const GLubyte* text = Gl<glGetString>(name);
        _driver += text ? reinterpret_cast<const char*>(text) : "?";
        _driver += '\n';
    }
    GLint samples = 1;
    Gl<glGetIntegerv>(GL_MAX_SAMPLES, &samples);
    // At least 1, so the clamp in CreateTarget has a valid range even if the query leaves nothing
    // useful.
    _maxSamples = std::max(1, static_cast<int>(samples));
    Gl<glGenVertexArrays>(1, &_emptyVertexArray);
    BindVertexArray(_emptyVertexArray);
    // Pixel rows are uploaded and read back without padding between them, which is the size
    // ReadPixels allocates for.
    Gl<glPixelStorei>(GL_UNPACK_ALIGNMENT, 1);
    Gl<glPixelStorei>(GL_PACK_ALIGNMENT, 1);
    // Every pipeline tests depth the same way and every depth clear clears to the far plane.
    Gl<glDepthFunc>(GL_LEQUAL);
    Gl<glClearDepthf>(1.0f);
}

// The context must still be current here. Destroyed slots and slot 0 hold zero names, which the
// checks pass over.
GlesGraphicsDevice::~GlesGraphicsDevice() {
    for (Buffer& b : _buffers) {
        if (b.gl) Gl<glDeleteBuffers>(1, &b.gl);
        if (b.vertexArray) Gl<glDeleteVertexArrays>(1, &b.vertexArray);
    }
    for (Texture& t : _textures)
        if (t.gl) Gl<glDeleteTextures>(1, &t.gl);
    // A target's textures live in _textures too and went with the loop above; only the framebuffer
    // and the renderbuffers are the target's own to delete.
    for (Target& t : _targets) {
        if (t.framebuffer) Gl<glDeleteFramebuffers>(1, &t.framebuffer);
        if (t.colorBuffer) Gl<glDeleteRenderbuffers>(1, &t.colorBuffer);
        if (t.depthBuffer) Gl<glDeleteRenderbuffers>(1, &t.depthBuffer);
    }
    for (unsigned p : _programs)
        if (p) Gl<glDeleteProgram>(p);
    Gl<glDeleteVertexArrays>(1, &_emptyVertexArray);
}

// Static, so it calls OpenGL directly and not through the counting wrapper, which needs an
// instance.
std::string GlesGraphicsDevice::VersionString() {
    const GLubyte* v = glGetString(GL_VERSION);
    return v ? reinterpret_cast<const char*>(v) : "unknown";
}

// No Forget is needed for programs, because they live until the destructor.
void GlesGraphicsDevice::UseProgram(unsigned program) {
    if (_state.program == program) return;
    _state.program = program;
    Gl<glUseProgram>(program);
}

void GlesGraphicsDevice::BindVertexArray(unsigned vertexArray) {
    if (_state.vertexArray == vertexArray) return;
    _state.vertexArray = vertexArray;
    Gl<glBindVertexArray>(vertexArray);
}

void GlesGraphicsDevice::BindArrayBuffer(unsigned buffer) {
    if (_state.arrayBuffer == buffer) return;
    _state.arrayBuffer = buffer;
    Gl<glBindBuffer>(GL_ARRAY_BUFFER, buffer);
}

// Takes the draw framebuffer first and the read one second. GL_FRAMEBUFFER sets both bindings with
// one call, so it serves when both are to be the same and either differs. For example, with 5
// bound for both, asking for draw 0 and read 5 sends a single GL_DRAW_FRAMEBUFFER bind.
void GlesGraphicsDevice::BindFramebuffers(unsigned draw, unsigned read) {
    if (draw == read && (_state.drawFramebuffer != draw || _state.readFramebuffer != read)) {
        Gl<glBindFramebuffer>(GL_FRAMEBUFFER, draw);
    } else {
        if (_state.drawFramebuffer != draw) Gl<glBindFramebuffer>(GL_DRAW_FRAMEBUFFER, draw);
        if (_state.readFramebuffer != read) Gl<glBindFramebuffer>(GL_READ_FRAMEBUFFER, read);
    }
    _state.drawFramebuffer = draw;
    _state.readFramebuffer = read;
}

void GlesGraphicsDevice::BindTextureUnit(unsigned unit, unsigned texture) {
    if (_state.textures[unit] == texture) return;
    if (_state.activeUnit != unit) {
        _state.activeUnit = unit;
        Gl<glActiveTexture>(GL_TEXTURE0 + unit);
    }
    _state.textures[unit] = texture;
    Gl<glBindTexture>(GL_TEXTURE_2D, texture);
}

// The caller must pass the _state field that mirrors this same capability. The field starts at -1,
// which equals neither 0 nor 1, so the first call goes through either way.
void GlesGraphicsDevice::Switch(unsigned capability, int& known, bool on) {
    if (known == static_cast<int>(on)) return;
    known = on;
    if (on) Gl<glEnable>(capability);
    else Gl<glDisable>(capability);
}

void GlesGraphicsDevice::SetDepthMask(bool on) {
    if (_state.depthMask == static_cast<int>(on)) return;
    _state.depthMask = on;
    Gl<glDepthMask>(on ? GL_TRUE : GL_FALSE);
}

// The index-buffer binding belongs to the bound vertex array: an index buffer is bound for
// filling with the spare array current, never a mesh's.
void GlesGraphicsDevice::BindBufferForUpload(const Buffer& b) {
    if (b.target == GL_ELEMENT_ARRAY_BUFFER) {
        // The spare array must be current before the index buffer is bound: the next bind is
        // recorded in whichever array is current, and a mesh's own array would lose its indices.
        // The bind itself is not mirrored in _state, as it is part of the vertex array.
        BindVertexArray(_emptyVertexArray);
        Gl<glBindBuffer>(GL_ELEMENT_ARRAY_BUFFER, b.gl);
    } else {
        BindArrayBuffer(b.gl);
    }
}

// OpenGL may hand out a deleted name again. If the mirror kept the old number, binding the new
// object with that number would be skipped as already done; 0 is what the context falls back to.
void GlesGraphicsDevice::Forget(unsigned& known, unsigned deleted) {
    if (known == deleted) known = 0; // deleting an object unbinds it
}

// Returns 0 on failure, after logging the driver's message and freeing the shader. On success the
// caller owns the shader and deletes it.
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

// Null data reserves the storage and leaves its contents undefined until an update fills it.
BufferHandle GlesGraphicsDevice::CreateBuffer(BufferKind kind, size_t bytes, const void* data, bool dynamic) {
    Buffer b;
    b.target = BufferTarget(kind);
    b.size = bytes;
    b.dynamic = dynamic;
    Gl<glGenBuffers>(1, &b.gl);
    BindBufferForUpload(b);
    Gl<glBufferData>(b.target, static_cast<GLsizeiptr>(bytes), data, dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    _buffers.push_back(b);
    return BufferHandle{static_cast<uint32_t>(_buffers.size() - 1)};
}

// Writes from the start of the buffer and grows it when needed; an unknown handle or zero bytes
// does nothing.
void GlesGraphicsDevice::UpdateBuffer(BufferHandle h, size_t bytes, const void* data) {
    if (h.id == 0 || h.id >= _buffers.size() || bytes == 0) return;
    Buffer& b = _buffers[h.id];
    BindBufferForUpload(b);
    if (bytes > b.size) {
        // At least doubling keeps a slowly growing buffer from being allocated anew at each
        // update: from 1000 bytes, a request for 1200 gives 2000, while one for 5000 gives 5000.
        // The old contents are dropped, so bytes past the new data are undefined. The OpenGL name
        // stays the same, so vertex arrays that point at this buffer remain valid.
        b.size = std::max(bytes, b.size * 2);
        Gl<glBufferData>(b.target, static_cast<GLsizeiptr>(b.size), nullptr, GL_DYNAMIC_DRAW);
    }
    Gl<glBufferSubData>(b.target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Changes part of a buffer and keeps the rest. Unlike UpdateBuffer it never grows the storage: a
// range that ends past the size is ignored without a message. With a size of 100, offset 80 and 20
// bytes fit, and 21 do not.
void GlesGraphicsDevice::UpdateBufferRange(BufferHandle h, size_t offset, size_t bytes, const void* data) {
    if (h.id == 0 || h.id >= _buffers.size() || bytes == 0) return;
    Buffer& b = _buffers[h.id];
    if (offset + bytes > b.size) return;
    BindBufferForUpload(b);
    Gl<glBufferSubData>(b.target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
}

void GlesGraphicsDevice::DestroyBuffer(BufferHandle h) {
    if (h.id == 0 || h.id >= _buffers.size()) return;
    Buffer& b = _buffers[h.id];
    if (b.vertexArray) {
        // The mirror is corrected before the delete, because glDeleteVertexArrays takes the name
        // that Forget compares with.
        Forget(_state.vertexArray, b.vertexArray);
        Gl<glDeleteVertexArrays>(1, &b.vertexArray);
    }
    if (b.gl) {
        Forget(_state.arrayBuffer, b.gl);
        Gl<glDeleteBuffers>(1, &b.gl);
    }
    // The blank record makes a second destroy harmless and lets GlBuffer answer 0 for the old
    // handle.
    b = Buffer{};
    // Arrays that read this buffer's indices or instances are set up again at their next draw.
    for (Buffer& other : _buffers) {
        // UNKNOWN matches no handle, so the comparison in Draw fails and MakeVertexArray runs
        // again. Without it the array could still refer to the deleted buffer.
        if (other.arrayIndices == h.id) other.arrayIndices = UNKNOWN;
        if (other.arrayInstances == h.id) other.arrayInstances = UNKNOWN;
    }
}

unsigned GlesGraphicsDevice::GlBuffer(BufferHandle h) const { return h.id < _buffers.size() ? _buffers[h.id].gl : 0; }

uint32_t GlesGraphicsDevice::AddTexture(unsigned gl, const TextureDesc& desc) {
    _textures.push_back(Texture{gl, desc});
    return static_cast<uint32_t>(_textures.size() - 1);
}

TextureHandle GlesGraphicsDevice::CreateTexture(const TextureDesc& desc, const void* rgba) {
    GLuint tex = 0;
    Gl<glGenTextures>(1, &tex);
    BindTextureUnit(UPLOAD_UNIT, tex);
    if (desc.format == TextureFormat::Depth) {
        Gl<glTexImage2D>(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, desc.width, desc.height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // In compare mode the shader's shadow sampler gets the outcome of a test and not the depth
        // itself: with GL_LEQUAL, 1 where the reference is at or nearer than the stored depth and
        // 0 where it is farther. Linear filtering then blends such outcomes into soft edges.
        Gl<glTexParameteri>(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        Gl<glTexParameteri>(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    } else {
        Gl<glTexImage2D>(GL_TEXTURE_2D, 0, GL_RGBA8, desc.width, desc.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        if (desc.mipmaps) Gl<glGenerateMipmap>(GL_TEXTURE_2D);
    }
    const GLint filter = desc.linearFilter ? GL_LINEAR : GL_NEAREST;
    Gl<glTexParameteri>(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // The minifying filter may name mipmaps only when they exist; a texture asked to use levels it
    // lacks is incomplete and does not sample properly.
    Gl<glTexParameteri>(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    desc.mipmaps ? (desc.linearFilter ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : filter);
    const GLint wrap = desc.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    Gl<glTexParameteri>(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    Gl<glTexParameteri>(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return TextureHandle{AddTexture(tex, desc)};
}

// Meant for colour textures, as both branches upload RGBA bytes. A change of size allocates the
// image again under the same name, so the handle and any framebuffer attachment by that name are
// kept.
void GlesGraphicsDevice::UpdateTexture(TextureHandle h, int width, int height, const void* rgba) {
    if (h.id == 0 || h.id >= _textures.size()) return;
    Texture& t = _textures[h.id];
    BindTextureUnit(UPLOAD_UNIT, t.gl);
    if (width != t.desc.width || height != t.desc.height) {
        t.desc.width = width;
        t.desc.height = height;
        Gl<glTexImage2D>(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    } else {
        Gl<glTexSubImage2D>(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    }
    // The smaller levels are not derived from the new image by themselves; left alone they would
    // show the old picture at a distance.
    if (t.desc.mipmaps) Gl<glGenerateMipmap>(GL_TEXTURE_2D);
}

void GlesGraphicsDevice::DestroyTexture(TextureHandle h) {
    if (h.id == 0 || h.id >= _textures.size()) return;
    if (unsigned& gl = _textures[h.id].gl) {
        // One texture can be bound to several units, and deleting it unbinds it from them all, so
        // the whole mirror is searched.
        for (unsigned& bound : _state.textures) Forget(bound, gl);
        Gl<glDeleteTextures>(1, &gl);
    }
    _textures[h.id] = Texture{};
}

// Builds the attachments while the new framebuffer is bound, then leaves the window's framebuffer
// bound. A single-sampled colour image is a texture that can be sampled later; a multisampled one
// is a renderbuffer, which has to be blitted to another target first.
TargetHandle GlesGraphicsDevice::CreateTarget(const TargetDesc& desc) {
    Target t;
    t.desc = desc;
    // With a driver limit of 4, a request for 8 samples becomes 4, and a request for 0 becomes 1.
    // The code below must read t.desc.samples and not desc.samples.
    t.desc.samples = std::clamp(desc.samples, 1, _maxSamples);
    Gl<glGenFramebuffers>(1, &t.framebuffer);
    BindFramebuffers(t.framebuffer, t.framebuffer);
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
            Gl<glFramebufferTexture2D>(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _textures[tex.id].gl, 0);
        }
    } else {
        // A depth-only target has no colour image to write or read. This setting belongs to the
        // framebuffer object, so it does not affect other targets.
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
            Gl<glFramebufferTexture2D>(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _textures[tex.id].gl, 0);
        } else {
            Gl<glGenRenderbuffers>(1, &t.depthBuffer);
            Gl<glBindRenderbuffer>(GL_RENDERBUFFER, t.depthBuffer);
            // The attachments of one framebuffer must agree in their number of samples, so depth
            // follows the clamped count used for colour.
            if (t.desc.samples > 1)
                Gl<glRenderbufferStorageMultisample>(GL_RENDERBUFFER, t.desc.samples, GL_DEPTH_COMPONENT24, desc.width, desc.height);
            else
                Gl<glRenderbufferStorage>(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, desc.width, desc.height);
            Gl<glFramebufferRenderbuffer>(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depthBuffer);
        }
    }
    // The check looks at the bound framebuffer, so it has to come before the unbinding.
    const GLenum status = Gl<glCheckFramebufferStatus>(GL_FRAMEBUFFER);
    BindFramebuffers(0, 0);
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
    // Deleting a bound framebuffer makes the context fall back to 0, so both bindings are
    // corrected first.
    Forget(_state.drawFramebuffer, t.framebuffer);
    Forget(_state.readFramebuffer, t.framebuffer);
    if (t.framebuffer) Gl<glDeleteFramebuffers>(1, &t.framebuffer);
    if (t.colorBuffer) Gl<glDeleteRenderbuffers>(1, &t.colorBuffer);
    if (t.depthBuffer) Gl<glDeleteRenderbuffers>(1, &t.depthBuffer);
    // The attached textures are the target's own: handles got from TargetTexture stop working
    // here.
    if (t.colorTexture) DestroyTexture(TextureHandle{t.colorTexture});
    if (t.depthTexture) DestroyTexture(TextureHandle{t.depthTexture});
    t = Target{};
}

// Gives colour if the target has a colour texture, otherwise depth. A target whose images are all
// renderbuffers gives handle 0, the empty texture.
TextureHandle GlesGraphicsDevice::TargetTexture(TargetHandle h) {
    if (h.id == 0 || h.id >= _targets.size()) return {};
    const Target& t = _targets[h.id];
    return TextureHandle{t.colorTexture ? t.colorTexture : t.depthTexture};
}

// Slot 0 has framebuffer 0, so an empty handle means the window itself. BeginPass and Blit rely on
// this.
unsigned GlesGraphicsDevice::Framebuffer(TargetHandle h) const { return h.id < _targets.size() ? _targets[h.id].framebuffer : 0; }

ProgramHandle GlesGraphicsDevice::AddProgram(unsigned program) {
    _programs.push_back(program);
    return ProgramHandle{static_cast<uint32_t>(_programs.size() - 1)};
}

// A program from the cache, or 0 when it has none the driver takes.
unsigned GlesGraphicsDevice::LoadProgram(uint64_t key) {
    uint32_t format = 0;
    std::vector<uint8_t> binary;
    if (!_programCache.Load(key, format, binary)) return 0;
    GLuint program = Gl<glCreateProgram>();
    Gl<glProgramBinary>(program, format, binary.data(), static_cast<GLsizei>(binary.size()));
    GLint ok = 0;
    Gl<glGetProgramiv>(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        // Of another driver build, or damaged past the checksum: built again and replaced.
        Log::Info("a cached shader program was refused by the driver and is built again");
        // The caller gets 0 and compiles from source, and KeepProgram then stores the fresh binary
        // under the same key.
        Gl<glDeleteProgram>(program);
        return 0;
    }
    return program;
}

// Called only after a successful link. When the driver gives no binary it returns quietly, and the
// program is compiled again at the next launch.
void GlesGraphicsDevice::KeepProgram(uint64_t key, unsigned program) {
    GLint length = 0;
    Gl<glGetProgramiv>(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::vector<uint8_t> binary(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    Gl<glGetProgramBinary>(program, length, &written, &format, binary.data());
    if (written <= 0) return;
    // The driver may write less than the length it announced, so only the written bytes are
    // stored.
    binary.resize(static_cast<size_t>(written));
    _programCache.Store(key, format, binary);
}

// Tries the cache first and compiles only on a miss. A failure is logged and gives handle 0, for
// which ApplyPipeline selects no program and UniformLocation answers -1.
ProgramHandle GlesGraphicsDevice::CreateProgram(const char* vertexSource, const char* fragmentSource) {
    const bool cached = _programCache.Enabled() && _programBinaryFormats > 0;
    const uint64_t key = cached ? ProgramCache::Key(_driver, vertexSource, fragmentSource) : 0;
    if (cached)
        if (const GLuint program = LoadProgram(key)) {
            ++_programsLoaded;
            return AddProgram(program);
        }
    GLuint vs = CompileShader(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before either is checked, so one run logs the errors of both. The
    // stage that did compile has to be freed here.
    if (!vs || !fs) {
        if (vs) Gl<glDeleteShader>(vs);
        if (fs) Gl<glDeleteShader>(fs);
        return {};
    }
    GLuint program = Gl<glCreateProgram>();
    // The hint counts only if it is set before the link.
    if (cached) Gl<glProgramParameteri>(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    Gl<glAttachShader>(program, vs);
    Gl<glAttachShader>(program, fs);
    Gl<glLinkProgram>(program);
    // While attached to the program the shaders are only marked for deletion; OpenGL frees them
    // together with the program.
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
    ++_programsCompiled;
    if (cached) KeepProgram(key, program);
    return AddProgram(program);
}

// The answer -1 means an unknown program or a name the linked program does not use. The SetUniform
// methods skip negative locations, so callers need not check.
int GlesGraphicsDevice::UniformLocation(ProgramHandle h, const char* name) {
    if (h.id == 0 || h.id >= _programs.size()) return -1;
    return Gl<glGetUniformLocation>(_programs[h.id], name);
}

// A null clearColor keeps the colour that is there, and clearDepth false keeps the depth. The
// clear covers the whole framebuffer, since the viewport does not limit it.
void GlesGraphicsDevice::BeginPass(TargetHandle target, int width, int height, const Color* clearColor, bool clearDepth) {
    const unsigned framebuffer = Framebuffer(target);
    BindFramebuffers(framebuffer, framebuffer);
    int* v = _state.viewport;
    if (v[0] != 0 || v[1] != 0 || v[2] != width || v[3] != height) {
        Gl<glViewport>(0, 0, width, height);
        v[0] = v[1] = 0;
        v[2] = width;
        v[3] = height;
    }
    GLbitfield mask = 0;
    if (clearColor) {
        if (_state.clearColor != *clearColor) {
            _state.clearColor = *clearColor;
            Gl<glClearColor>(clearColor->r, clearColor->g, clearColor->b, clearColor->a);
        }
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (clearDepth) {
        // glClear obeys the depth mask: after a pipeline that does not write depth, the clear
        // would otherwise do nothing to the depth buffer. The next ApplyPipeline sets the mask it
        // wants.
        SetDepthMask(true);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask) Gl<glClear>(mask);
}

// Must come before the pass's uniforms and draws, because uniforms go to the current program and
// Draw uses the layout stored here.
void GlesGraphicsDevice::ApplyPipeline(const PipelineState& s) {
    UseProgram(s.program.id < _programs.size() ? _programs[s.program.id] : 0);
    _layout = s.layout;
    Switch(GL_BLEND, _state.blend, s.blend != BlendMode::Opaque);
    // Opaque only switches blending off and leaves the factors as they were. Going from Alpha to
    // Opaque and back to Alpha therefore costs one disable and one enable, with no new factors.
    if (s.blend != BlendMode::Opaque && _state.blendFunction != static_cast<int>(s.blend)) {
        _state.blendFunction = static_cast<int>(s.blend);
        switch (s.blend) {
        case BlendMode::Opaque: break;
        // Alpha has its own source factor of 1, so drawing over an opaque surface keeps it opaque:
        // source 0.5 over 1.0 gives 0.5 + 1.0 * 0.5 = 1.0. With GL_SRC_ALPHA for alpha as well it
        // would be 0.25 + 0.5 = 0.75.
        case BlendMode::Alpha: Gl<glBlendFuncSeparate>(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Additive: Gl<glBlendFunc>(GL_SRC_ALPHA, GL_ONE); break;
        case BlendMode::Premultiplied: Gl<glBlendFunc>(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        }
    }
    Switch(GL_CULL_FACE, _state.cullFace, s.cull != CullMode::None);
    // As with blending, the chosen face is kept while culling is off and sent again only if it
    // differs.
    if (s.cull != CullMode::None && _state.culledFace != static_cast<int>(s.cull)) {
        _state.culledFace = static_cast<int>(s.cull);
        Gl<glCullFace>(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    Switch(GL_DEPTH_TEST, _state.depthTest, s.depthTest);
    SetDepthMask(s.depthWrite);
    Switch(GL_POLYGON_OFFSET_FILL, _state.polygonOffset, s.depthBias != 0.0f);
    if (s.depthBias != 0.0f && _state.polygonOffsetValue != s.depthBias) {
        _state.polygonOffsetValue = s.depthBias;
        Gl<glPolygonOffset>(s.depthBias, s.depthBias);
    }
}

// Applies to the program current at the call, which keeps the value until it is set again, even
// when other programs are used in between.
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
    // Sent untransposed as 16 consecutive floats, so v[0] must be the first column.
    if (l >= 0) Gl<glUniformMatrix4fv>(l, 1, GL_FALSE, &v[0][0]);
}
void GlesGraphicsDevice::SetUniformInt(int l, int v) {
    if (l >= 0) Gl<glUniform1i>(l, v);
}

void GlesGraphicsDevice::BindTexture(int unit, TextureHandle h) {
    // The range check guards the index into _state.textures. An unknown handle binds texture 0,
    // which is none.
    if (unit < 0 || unit >= TEXTURE_UNITS) return;
    BindTextureUnit(static_cast<unsigned>(unit), h.id < _textures.size() ? _textures[h.id].gl : 0);
}

// Records in the buffer's vertex array where the attributes and indices come from. It runs at the
// first draw and again when the layout or index buffer changes, so a buffer drawn in turn with two
// index buffers is set up at each change.
void GlesGraphicsDevice::MakeVertexArray(Buffer& vb, const DrawCall& call) {
    if (!vb.vertexArray) Gl<glGenVertexArrays>(1, &vb.vertexArray);
    BindVertexArray(vb.vertexArray);
    // A reused array may have attributes enabled from another layout, and those would still be
    // fetched. The bound 9 covers the mesh locations 0 to 7 and the colour at 8.
    for (GLuint a = 0; a < 9; ++a) Gl<glDisableVertexAttribArray>(a);
    // glVertexAttribPointer takes its buffer from the array-buffer binding at the moment of the
    // call, so this must come before the pointers.
    BindArrayBuffer(vb.gl);
    if (_layout == VertexLayout::Mesh) {
        const GLsizei stride = sizeof(MeshVertex);
        Gl<glEnableVertexAttribArray>(0);
        Gl<glVertexAttribPointer>(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        Gl<glEnableVertexAttribArray>(1);
        Gl<glVertexAttribPointer>(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        Gl<glEnableVertexAttribArray>(2);
        Gl<glVertexAttribPointer>(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        for (GLuint a = 3; a < MESH_ATTRIBUTES; ++a) {
            Gl<glEnableVertexAttribArray>(a);
            // A divisor of 1 advances the attribute once per instance instead of once per vertex.
            // The pointers for these locations are left to PointInstances.
            Gl<glVertexAttribDivisor>(a, 1);
        }
    } else {
        const GLsizei stride = sizeof(ColorVertex);
        Gl<glEnableVertexAttribArray>(0);
        Gl<glVertexAttribPointer>(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ColorVertex, position)));
        Gl<glEnableVertexAttribArray>(2);
        Gl<glVertexAttribPointer>(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ColorVertex, uv)));
        Gl<glEnableVertexAttribArray>(8);
        // Normalised, so a byte of 255 reaches the shader as 1.0 and 0 as 0.0.
        Gl<glVertexAttribPointer>(8, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ColorVertex, rgba)));
        for (GLuint a = 3; a < MESH_ATTRIBUTES; ++a) Gl<glVertexAttribDivisor>(a, 0);
    }
    // Recorded in the array bound above. With no indices this binds 0, and Draw takes the
    // unindexed path.
    Gl<glBindBuffer>(GL_ELEMENT_ARRAY_BUFFER, GlBuffer(call.indices));
    vb.arrayLayout = _layout;
    vb.arrayIndices = call.indices.id;
    // Forces PointInstances to set its pointers, as the array may never have had any for this
    // layout.
    vb.arrayInstances = UNKNOWN;
}

// The buffer's vertex array must be current, since the pointers are stored in it. A first instance
// of 10 is expressed by starting every pointer 10 rows into the instance buffer.
void GlesGraphicsDevice::PointInstances(Buffer& vb, const DrawCall& call) {
    const size_t base = static_cast<size_t>(call.firstInstance) * sizeof(InstanceData);
    if (vb.arrayInstances == call.instances.id && vb.arrayInstanceOffset == base) return;
    vb.arrayInstances = call.instances.id;
    vb.arrayInstanceOffset = base;
    BindArrayBuffer(GlBuffer(call.instances));
    const GLsizei stride = sizeof(InstanceData);
    // Attributes 3 to 6 take four consecutive Vector4 values from the start of the row; an
    // attribute holds four floats at most, so the sixteen are split over four locations.
    for (GLuint c = 0; c < 4; ++c)
        Gl<glVertexAttribPointer>(3 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + sizeof(Vector4) * c));
    Gl<glVertexAttribPointer>(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(InstanceData, tint)));
}

void GlesGraphicsDevice::Draw(const DrawCall& call) {
    // Empty draws are dropped before they are counted. The full-screen path needs a positive count
    // too, though it always draws three vertices.
    if (call.count <= 0 || call.instanceCount <= 0) return;
    ++_drawCalls;
    if (_layout == VertexLayout::FullScreen) {
        // No attribute is enabled in the spare array, so the vertex shader has to make the three
        // corners itself, from gl_VertexID for instance.
        BindVertexArray(_emptyVertexArray);
        Gl<glDrawArrays>(GL_TRIANGLES, 0, 3);
        return;
    }
    if (call.vertices.id == 0 || call.vertices.id >= _buffers.size()) return;
    Buffer& vb = _buffers[call.vertices.id];
    if (!vb.vertexArray || vb.arrayLayout != _layout || vb.arrayIndices != call.indices.id) MakeVertexArray(vb, call);
    else BindVertexArray(vb.vertexArray);
    // Indices are 16 bits wide and OpenGL wants a byte offset: first = 6 becomes byte 12. The
    // unindexed path uses call.first itself, as a vertex number.
    const void* firstIndex = reinterpret_cast<void*>(static_cast<size_t>(call.first) * 2);
    if (_layout == VertexLayout::Mesh) {
        PointInstances(vb, call);
        Gl<glDrawElementsInstanced>(GL_TRIANGLES, call.count, GL_UNSIGNED_SHORT, firstIndex, call.instanceCount);
    } else if (call.indices) {
        Gl<glDrawElements>(GL_TRIANGLES, call.count, GL_UNSIGNED_SHORT, firstIndex);
    } else {
        Gl<glDrawArrays>(GL_TRIANGLES, call.first, call.count);
    }
}

void GlesGraphicsDevice::Blit(TargetHandle from, TargetHandle to, int width, int height) {
    // The destination goes first, as the draw framebuffer. The two bindings may now differ, and
    // the next BeginPass joins them again.
    BindFramebuffers(Framebuffer(to), Framebuffer(from));
    // Copies colour only. Both rectangles have the same size because a multisampled source cannot
    // be scaled while it is resolved.
    Gl<glBlitFramebuffer>(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Reads the window's framebuffer whatever target was in use, with the bottom row first as OpenGL
// stores it. A size of 1280 by 720 fills 1280 * 720 * 4 = 3,686,400 bytes.
bool GlesGraphicsDevice::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) {
    rgba.resize(static_cast<size_t>(width) * height * 4);
    BindFramebuffers(0, 0);
    Gl<glReadPixels>(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return Gl<glGetError>() == GL_NO_ERROR;
}

} // namespace Crashmoor
