#version 410 core
// Copies the picture region of the input unchanged: the fallback when the effect is unavailable.
in vec2 uv;
out vec4 fragColor;
uniform sampler2D InputTexture;
uniform vec2 MaxUV;

void main() {
  fragColor = texture(InputTexture, uv * MaxUV);
}
