#version 410 core
// 3 x 3 box filter: fills the reduced copy of the input and the 8 x 8 alpha probe.
in vec2 uv;
out vec4 fragColor;
uniform sampler2D InputTexture;
uniform vec2 MaxUV;
uniform vec2 Step;

void main() {
  vec4 sum = vec4(0.0);
  for (int y = -1; y <= 1; ++y) {
    for (int x = -1; x <= 1; ++x) {
      sum += texture(InputTexture, clamp(uv + vec2(float(x), float(y)) * Step, 0.0, 1.0) * MaxUV);
    }
  }
  fragColor = sum / 9.0;
}
