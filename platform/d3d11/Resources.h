#pragma once
// The objects a device creates: buffers, textures and their views, state objects made from
// descriptions, input layouts and shaders. They are held through shared pointers, as the back
// end holds its device objects; releasing the last pointer releases the object.
#include "platform/d3d11/D3d11Types.h"
#include "platform/gpu/Renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace gpu {
class ShaderProgram;
class Surface;
}

namespace d3d11 {

// Copies rows rowPitch bytes apart into a box of a colour image of the given format (the box lies
// inside the image); 32-bit colour in red, green, blue, alpha order is rearranged for storage.
void copyToTexture(gpu::Surface& image, Format format, const Box& box, const uint8_t* data, uint32_t rowPitch);

class Buffer {
public:
    Buffer(const BufferDesc& desc, std::vector<uint8_t> bytes) : desc_(desc), bytes_(std::move(bytes)) {}
    const BufferDesc& desc() const { return desc_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }

private:
    BufferDesc desc_;
    std::vector<uint8_t> bytes_;
};

class Texture2D {
public:
    Texture2D(const Texture2DDesc& desc, std::shared_ptr<gpu::Surface> image) : desc_(desc), image_(std::move(image)) {}
    const Texture2DDesc& desc() const { return desc_; }
    const std::shared_ptr<gpu::Surface>& image() const { return image_; }

private:
    Texture2DDesc desc_;
    std::shared_ptr<gpu::Surface> image_;
};

// A view keeps its texture alive.
class ShaderResourceView {
public:
    explicit ShaderResourceView(std::shared_ptr<Texture2D> texture) : texture_(std::move(texture)) {}
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

private:
    std::shared_ptr<Texture2D> texture_;
};

class RenderTargetView {
public:
    explicit RenderTargetView(std::shared_ptr<Texture2D> texture) : texture_(std::move(texture)) {}
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

private:
    std::shared_ptr<Texture2D> texture_;
};

class DepthStencilView {
public:
    explicit DepthStencilView(std::shared_ptr<Texture2D> texture) : texture_(std::move(texture)) {}
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

private:
    std::shared_ptr<Texture2D> texture_;
};

// State objects keep the description they were made from.
template <class Desc>
class StateObject {
public:
    explicit StateObject(const Desc& desc) : desc_(desc) {}
    const Desc& desc() const { return desc_; }

private:
    Desc desc_;
};
using RasterizerState = StateObject<RasterizerDesc>;
using BlendState = StateObject<BlendDesc>;
using DepthStencilState = StateObject<DepthStencilDesc>;
using SamplerState = StateObject<SamplerDesc>;

class InputLayout {
public:
    explicit InputLayout(std::vector<gpu::VertexElement> elements) : elements_(std::move(elements)) {}
    const std::vector<gpu::VertexElement>& elements() const { return elements_; }

private:
    std::vector<gpu::VertexElement> elements_;
};

class Shader {
public:
    explicit Shader(std::shared_ptr<const gpu::ShaderProgram> program) : program_(std::move(program)) {}
    const std::shared_ptr<const gpu::ShaderProgram>& program() const { return program_; }

private:
    std::shared_ptr<const gpu::ShaderProgram> program_;
};
class VertexShader : public Shader {
public:
    using Shader::Shader;
};
class PixelShader : public Shader {
public:
    using Shader::Shader;
};

} // namespace d3d11
