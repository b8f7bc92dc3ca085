#version 410 core
// The effect: moves the sampling position through remaps, distortions and the camera, samples
// the input, adds blur and glow from the reduced copy, grades the colour, draws the weather and
// light overlays, applies post effects and mixes with the untouched input. Colours are
// premultiplied RGBA everywhere except inside the colour grading.
//
// The block's names (RES, INVZ, ..., F_TILT, ..., EDGE_TRANSPARENT) are inserted below from the
// one declaration the packing uses.
// @SLOTS

in vec2 uv;
out vec4 fragColor;

uniform sampler2D InputTexture;
uniform sampler2D LowTexture;
uniform vec4 U[U_COUNT];
uniform int Flags;
uniform int EdgeMode;

// STAGES lists the stages this build of the shader contains; the others are left out at
// compile time. A software rasteriser runs both sides of every branch, so a stage that is
// switched off still costs its full price unless it is not compiled at all. The drawing code
// picks the smallest build that holds every stage a frame switches on.
#ifndef STAGES
#define STAGES 0x7fffffff
#endif

const float TAU = 6.28318530718;

bool built(int flag) { return (STAGES & flag) != 0; }
bool on(int flag) { return built(flag) && (Flags & flag) != 0; }

float luma601(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

// x folded into 0..1 by mirroring at every whole number, so it never jumps.
float mirrored(float x) { return 1.0 - abs(1.0 - mod(x, 2.0)); }

// smoothstep from 1 at `a` down to 0 at `b` (a > b).
float falling(float a, float b, float x) { return 1.0 - smoothstep(b, a, x); }

// Hashes without trigonometry, so they agree across drivers.
float hash12(vec2 p) {
  vec3 p3 = fract(p.xyx * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}

vec2 hash22(vec2 p) {
  vec3 p3 = fract(p.xyx * vec3(0.1031, 0.1030, 0.0973));
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.xx + p3.yz) * p3.zy);
}

vec2 edgeUV(vec2 t) {
  if (EdgeMode == EDGE_MIRROR) return 1.0 - abs(1.0 - mod(t, 2.0));
  if (EdgeMode == EDGE_REPEAT) return fract(t);
  return clamp(t, 0.0, 1.0);
}

bool outsidePicture(vec2 t) {
  return EdgeMode == EDGE_TRANSPARENT && (any(lessThan(t, vec2(0.0))) || any(greaterThan(t, vec2(1.0))));
}

// The input at texture position t (0..1 over the picture). The fetch happens for every pixel so
// that its derivatives stay defined; pixels outside a transparent-edged picture then drop it.
vec4 tex(vec2 t) {
  vec4 c = texture(InputTexture, edgeUV(t) * MAXUV);
  return outsidePicture(t) ? vec4(0.0) : c;
}

// The reduced copy holds exactly the picture, so no MAXUV here.
vec4 low(vec2 t, float lod) {
  vec4 c = textureLod(LowTexture, edgeUV(t), clamp(lod, 0.0, LOWMAX));
  return outsidePicture(t) ? vec4(0.0) : c;
}

vec4 split(vec2 x, vec2 rdir) {
  vec4 a = tex(x + rdir);
  vec4 b = tex(x);
  vec4 d = tex(x - rdir);
  return vec4(a.r, b.g, d.b, max(a.a, max(b.a, d.a)));
}

// Hue rotation in NTSC YIQ.
vec3 hueRotate(vec3 c, float angle) {
  float y = dot(c, vec3(0.299, 0.587, 0.114));
  float i = dot(c, vec3(0.596, -0.274, -0.322));
  float q = dot(c, vec3(0.211, -0.523, 0.312));
  float cs = cos(angle);
  float sn = sin(angle);
  float i2 = cs * i - sn * q;
  float q2 = sn * i + cs * q;
  return vec3(y + 0.956 * i2 + 0.621 * q2,
              y - 0.272 * i2 - 0.647 * q2,
              y - 1.106 * i2 + 1.703 * q2);
}

// The cell of grid position g and the position f inside it. Rows repeat every k cells, so the
// fall offset of snow and rain can grow without the cells losing float precision.
vec2 fallingCell(vec2 g, float k, out vec2 f) {
  vec2 cell = floor(g);
  f = fract(g);
  cell.y = mod(cell.y, k);
  return cell;
}

// One layer of snowflakes: at most one flake per cell, drifting sideways with the sway phase.
float snowLayer(vec2 s, float cells, float speed, float k, float seed, float rad) {
  vec2 g = s * vec2(ASPECT, 1.0) * cells;
  g.y += SNOWOFF * speed;
  vec2 f;
  vec2 cell = fallingCell(g, k, f);
  float h = hash12(cell + seed);
  if (h > 0.55) return 0.0;
  vec2 pos = vec2(0.25 + 0.5 * hash12(cell + seed + 3.7), 0.25 + 0.5 * hash12(cell + seed + 9.1));
  pos.x += 0.17 * sin(SWAYPH + h * TAU);
  float d = length(f - pos);
  // Sized in the picture, but never smaller than a pixel: a widened flake is dimmer by its area,
  // so it keeps the same light at every output size.
  float r = max(rad, cells / RES.y);
  return falling(r, 0.25 * r, d) * (rad * rad) / (r * r) * (0.55 + 0.45 * h);
}

// One layer of slanted rain streaks, each brightening along its length.
float rainLayer(vec2 s, vec2 cells, float speed, float k, float seed) {
  vec2 g = s * vec2(ASPECT, 1.0);
  g.x += 0.12 * g.y;
  g *= cells;
  g.y += RAINOFF * speed;
  // A streak never gets thinner than a pixel; a widened one is dimmer by as much, so it keeps
  // the same light at every output size.
  float width = max(0.09, 0.75 * fwidth(g.x));
  vec2 f;
  vec2 cell = fallingCell(g, k, f);
  float h = hash12(cell + seed);
  if (h > 0.35) return 0.0;
  float x = 0.2 + 0.6 * hash12(cell + seed + 1.3);
  float len = 0.45 + 0.45 * h;
  float y0 = hash12(cell + seed + 5.1) * (1.0 - len);
  float line = falling(width, 0.0, abs(f.x - x)) * (0.09 / width) * step(y0, f.y) * step(f.y, y0 + len);
  return line * (f.y - y0) / len * (0.35 + 0.5 * h);
}

// One layer of four-armed twinkling sparkles.
float sparkLayer(vec2 s, float cells, float seed) {
  vec2 g = s * vec2(ASPECT, 1.0) * cells;
  vec2 cell = floor(g);
  vec2 f = fract(g);
  float h = hash12(cell + seed);
  if (h > 0.4) return 0.0;
  vec2 pos = vec2(0.2 + 0.6 * hash12(cell + seed + 2.3), 0.2 + 0.6 * hash12(cell + seed + 4.7));
  vec2 d = f - pos;
  float tw = 0.5 + 0.5 * sin(SPARKPH * (1.0 + floor(7.4 * h)) + 40.0 * h);
  tw = tw * tw * tw;
  tw = tw * tw;  // sixth power
  float core = exp(-900.0 * dot(d, d));
  float arms = exp(-55.0 * abs(d.x)) * exp(-2500.0 * d.y * d.y) +
               exp(-55.0 * abs(d.y)) * exp(-2500.0 * d.x * d.x);
  return (core + 0.45 * arms) * tw;
}

// ---- Camera and distortion: from the output position to the input position ----

// Centred screen units: x spans +-ASPECT/2, y spans +-0.5.
vec2 aspectScale() { return vec2(ASPECT, 1.0); }
vec2 centred(vec2 s) { return (s - 0.5) * aspectScale(); }

// The cell of screen position s on a grid of `perHeight` rows over the frame's height (square
// cells), never finer than the output's pixels: grain and noise keep their size in the picture.
vec2 pictureCell(vec2 s, float perHeight) { return floor(s * aspectScale() * min(perHeight, RES.y)); }

// Tunnel, kaleidoscope, mirror and tiles fold the screen onto itself.
vec2 remapScreen(vec2 p) {
  vec2 AR = aspectScale();
  if (on(F_TUN)) {
    float r = max(length(p), 1e-4);
    float a = atan(p.y, p.x);
    // Mirrored around the ring and along the depth, so neither wrap shows a seam; the ring holds
    // TUNSEG mirrored copies of the picture (two by default: one each side of the axis).
    vec2 tp = vec2(mirrored(abs(a) / TAU * TUNSEG), mirrored(0.16 / r + mod(TUNPH, 2.0)));
    // A little in from the picture's border, so the walls never show the clip's own edge.
    tp = 0.5 + (tp - 0.5) * 0.94;
    p = mix(p, (tp - 0.5) * AR, TUNAMT);
  }
  if (on(F_KAL)) {
    float r = length(p);
    float a = atan(p.y, p.x) + KALROT;
    float seg = TAU / max(KALSEG, 1.0);
    a = abs(mod(a, seg) - seg * 0.5);
    // The wedge reaches from the centre to the frame's corner; scaled so that the whole wedge
    // stays inside the picture (a little in from its border).
    float reach = length(0.5 * AR);
    float spread = sin(min(seg * 0.5, 0.25 * TAU));
    float fit = 0.96 * min(0.5 * ASPECT, 0.5 / max(spread, 1e-3)) / reach;
    p = mix(p, r * fit * vec2(cos(a), sin(a)), KALAMT);
  }
  if (on(F_MIR)) {
    vec2 q = p;
    if (MIRMODE < 0.5) {
      q.x = -abs(q.x);
    } else if (MIRMODE < 1.5) {
      q.y = abs(q.y);
    } else {
      q = vec2(-abs(q.x), abs(q.y));
    }
    p = mix(p, q, MIRAMT);
  }
  if (on(F_TILE)) {
    vec2 tt = p / AR + 0.5;
    p = mix(p, (fract(tt * TILEN) - 0.5) * AR, TILEAMT);
  }
  return p;
}

// Waves, ripples, swirl, bulge, wobble and heat haze bend the screen.
vec2 distortScreen(vec2 p) {
  if (on(F_WAVE)) {
    p.x += WAVEAMP.x * sin(p.y * WAVEFREQ * TAU + WAVEPH);
    p.y += WAVEAMP.y * sin(p.x * WAVEFREQ * TAU / max(ASPECT, 0.01) + WAVEPH);
  }
  if (on(F_RIP)) {
    float r = max(length(p), 1e-4);
    float w;
    if (RIPRING < 0.0) {
      w = sin(r * RIPFREQ - RIPPH);
    } else {
      float d = r - RIPRING;
      w = sin(d * RIPFREQ) * exp(-60.0 * d * d);
    }
    p += (p / r) * RIPAMP * w;
  }
  if (on(F_SWIRL)) {
    float fade = max(0.0, 1.0 - length(p) / 0.75);
    float k = SWIRL * fade * fade;
    float ck = cos(k);
    float sk = sin(k);
    p = vec2(ck * p.x - sk * p.y, sk * p.x + ck * p.y);
  }
  if (on(F_BULGE)) {
    float fade = max(0.0, 1.0 - length(p) / 0.8);
    p *= 1.0 - BULGE * 0.55 * fade * fade;
  }
  if (on(F_WOB)) {
    p.x += WOBAMP * sin(7.0 * p.y + WOBPH) * cos(5.0 * p.x - WOBPH) +
           HEATAMP * sin(70.0 * p.y + HEATPH) * (0.6 + 0.4 * sin(11.0 * p.y - HEATPH));
    p.y += WOBAMP * cos(6.0 * p.x - 2.0 * WOBPH) * sin(4.0 * p.y + WOBPH);
  }
  return p;
}

// The camera looks at the picture as a card: tilted in 3D, stretched, zoomed about the focus,
// rolled, panned and scrolled. Returns the texture position; `onCard` is false where the pixel's
// ray misses the card.
vec2 viewThroughCamera(vec2 p, out bool onCard) {
  vec2 q = p;
  onCard = true;
  if (on(F_TILT)) {
    // The picture is a card at distance TILTD from the eye; intersect the pixel's ray with it.
    vec3 ray = vec3(q, TILTD);
    vec3 n = CARDN;
    float dn = dot(ray, n);
    if (abs(dn) < 1e-6) {
      onCard = false;
      dn = 1e-6;
    }
    float lambda = TILTD * n.z / dn;
    if (lambda <= 0.0) onCard = false;
    vec3 X = ray * lambda - vec3(0.0, 0.0, TILTD);
    q = vec2(dot(X, CARDX), dot(X, CARDY));
    // Seen from behind, the picture reads the right way round again.
    if (n.z < 0.0) {
      if (CARDFLIP < 1.5) {
        q.x = -q.x;
      } else {
        q.y = -q.y;
      }
    }
  }
  q *= INVS;
  q = q * INVZ + FOCUS * (1.0 - INVZ);
  q = vec2(COSR * q.x + SINR * q.y, -SINR * q.x + COSR * q.y);
  q += PAN;
  if (on(F_SCROLL)) q += SCROLL * aspectScale();
  return q / aspectScale() + 0.5;
}

// 2.5D parallax: brightness and height of the reduced copy stand in for depth.
vec2 parallax(vec2 t) {
  if (on(F_PAR)) {
    vec2 t0 = t;
    int passes = FASTQ > 0.5 ? 1 : 3;
    for (int i = 0; i < 3; ++i) {
      if (i >= passes) break;
      vec4 l = low(t, LOWMAX - 1.0);
      float lum = luma601(l.rgb) / max(l.a, 1e-3);
      float d = clamp(0.55 * lum + 0.45 * (1.0 - t0.y), 0.0, 1.0) - 0.5;
      t = t0 + PARXY * d * 2.0 * PARAMT + (t0 - 0.5) * DOLLY * d;
    }
  }
  return t;
}

// The whole way from the output position s to the input's texture position.
vec2 cameraAndDistortion(vec2 s, out bool onCard) {
  return parallax(viewThroughCamera(distortScreen(remapScreen(centred(s))), onCard));
}

// ---- Sampling, with the edge treatment inside tex() and low() ----

// The sampling point moved by a glitch shift. With filled or mirrored edges a shift that would
// carry it onto the picture's border or past it is folded back from a little inside the border,
// so even a glitch stronger than any zoom covers shows the picture, never the clip's own edge or
// a stretched edge streak. Points the glitch leaves alone stay as they are.
vec2 glitchShifted(vec2 t, vec2 shift) {
  vec2 moved = t + shift;
  if (EdgeMode != EDGE_CLAMP && EdgeMode != EDGE_MIRROR) return moved;
  const float inset = 0.04;
  vec2 folded = inset + (1.0 - 2.0 * inset) * (1.0 - abs(1.0 - mod((moved - inset) / (1.0 - 2.0 * inset), 2.0)));
  return mix(moved, folded, notEqual(shift, vec2(0.0)));
}

// Pixelate, glitch and VHS move the texture position by screen blocks, bands and lines; glitch
// and VHS also widen the colour split by `splitShift`.
vec2 displacePosition(vec2 t, vec2 s, out float splitShift) {
  if (on(F_PIX)) {
    float blocks = RES.y * pow(18.0 / max(RES.y, 18.0), clamp(PIXAMT, 0.0, 1.0));
    vec2 b = vec2(blocks * ASPECT, blocks);
    t = (floor(t * b) + 0.5) / b;
  }
  splitShift = 0.0;
  if (on(F_GLITCH)) {
    float band = floor(28.0 * s.y);
    vec2 shift = vec2(0.0);
    if (hash12(vec2(band, GSEED)) < 0.3 * min(GLITCH, 2.0)) {
      shift.x += (hash12(vec2(band, GSEED + 7.1)) - 0.5) * 0.18 * GLITCH;
    }
    vec2 cell = floor(s * vec2(14.0, 9.0));
    if (hash12(cell + 1.37 * GSEED) < 0.07 * GLITCH) {
      shift += (hash22(cell + GSEED) - 0.5) * 0.12 * GLITCH;
    }
    t = glitchShifted(t, shift);
    splitShift += 0.006 * GLITCH * step(0.55, hash12(vec2(3.1 * band, GSEED)));
  }
  if (on(F_VHS)) {
    float line = pictureCell(s, 180.0).y;
    t.x += (hash12(vec2(line, VSEED)) - 0.5) * 0.0025 * VHS;
    float band = fract(0.0137 * VSEED + 0.3);
    t.x += falling(0.05, 0.0, abs(s.y - band)) * 0.02 * VHS * (hash12(vec2(line, VSEED + 3.0)) - 0.3);
    splitShift += 0.003 * VHS;
  }
  return t;
}

// The input at t: zoom-blurred towards the zoom centre, colour-split, or a single fetch.
vec4 sampleInput(vec2 t, float splitShift) {
  float ra = RGBAMT + splitShift;
  vec2 rdir = vec2(cos(RGBANG), sin(RGBANG)) * ra;
  if (on(F_ZBLUR)) {
    // Taps run from the sampling point towards the zoom centre, nearer taps weigh more.
    int taps = clamp(int(TAPS), 1, 16);
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    for (int i = 0; i < 16; ++i) {
      if (i >= taps) break;
      float k = float(i) / float(max(taps - 1, 1));
      vec2 ti = TC + (t - TC) * (1.0 - ZBLUR * k);
      float w = 1.0 - 0.5 * k;
      vec4 c = ra > 0.0 ? split(ti, rdir) : tex(ti);
      sum += c * w;
      weights += w;
    }
    return sum / weights;
  }
  if (built(F_RGB) && ra > 1e-5) return split(t, rdir);
  return tex(t);
}

// Blur and glow from the reduced copy.
vec4 blurAndGlow(vec4 col, vec2 t) {
  if (on(F_BLUR)) {
    float L = 6.0 * BLURAMT;
    col = mix(col, low(t, L - LOWLOD), clamp(L / max(LOWLOD, 0.5), 0.0, 1.0));
  }
  if (on(F_GLOW)) {
    vec4 g2 = low(t, 3.5);
    vec4 g1 = FASTQ > 0.5 ? g2 : low(t, 1.5);
    vec3 c1 = g1.a > 1e-4 ? g1.rgb / g1.a : vec3(0.0);
    vec3 c2 = g2.a > 1e-4 ? g2.rgb / g2.a : vec3(0.0);
    vec3 g = c1 * smoothstep(0.35, 1.0, luma601(c1)) * g1.a * 0.75 +
             c2 * smoothstep(0.3, 1.0, luma601(c2)) * g2.a;
    g = clamp(g * TINTCOL * GLOW, 0.0, 1.0);
    col.rgb = col.rgb + g - col.rgb * g;  // screen blend
    col.a = max(col.a, max(g.r, max(g.g, g.b)));
  }
  return col;
}

// Where the tunnel, the tiles or a steeply turned card squeeze many input pixels into one output
// pixel, the picture is read from the reduced copy's mip level of that size instead, so it does
// not shimmer. The host's input has no mip levels of its own; the copy has.
vec4 minified(vec4 col, vec2 t) {
  if (!on(F_MINI)) return col;
  vec2 footprint = fwidth(t) * vec2(textureSize(LowTexture, 0));
  float lod = log2(max(max(footprint.x, footprint.y), 1e-6));
  // Level LOWLOD of the copy is one input pixel: past two input pixels per output pixel, the
  // copy takes over.
  float w = smoothstep(LOWLOD + 1.0, LOWLOD + 2.0, lod);
  return w > 0.0 ? mix(col, low(t, lod), w) : col;
}

// An endless zoom fades the picture at half size (about the point both sizes keep in place) in
// over the picture as it doubles: one more fetch, plain, with the frame's edges.
vec4 endlessZoom(vec4 col, vec2 t) {
  if (on(F_ENDLESS)) col = mix(col, tex(2.0 * t - ENDC), ENDLESS);
  return col;
}

// The picture at texture position t after the position effects, with blur, glow and the
// endless zoom's second size.
vec4 sampleWithEdges(inout vec2 t, vec2 s) {
  float splitShift;
  t = displacePosition(t, s, splitShift);
  return endlessZoom(blurAndGlow(minified(sampleInput(t, splitShift), t), t), t);
}

// Behind the card: where a turned card leaves part of the frame, and with filled edges where the
// frame runs past the picture, a mirrored, softly blurred copy of the picture fills in, so an
// opaque clip never shows through. It is read from the reduced copy, a little in from its
// border; the drawing code makes the copy for the frames that need it.
vec4 behindCard(vec4 col, vec2 t, inout bool onCard, vec2 s) {
  if (!on(F_BACK)) return col;
  bool outside = EdgeMode == EDGE_CLAMP && (any(lessThan(t, vec2(0.0))) || any(greaterThan(t, vec2(1.0))));
  if (onCard && !outside) return col;
  onCard = true;
  vec2 b = 0.5 + (vec2(0.5 - s.x, s.y - 0.5)) * 0.85;
  // About 64 texels across the picture's long side, at every input size: the level the drawing
  // code fills for the backing (kBackingLevelsBelowTop).
  return textureLod(LowTexture, b, max(LOWMAX - 6.0, 0.0));
}

// ---- Colour ----

// Hue, brightness, contrast, saturation, grey, invert, tint, flash and blackout, graded in
// straight alpha.
vec4 gradeColour(vec4 col) {
  if (on(F_COLOR)) {
    float a = col.a;
    vec3 c = a > 1e-5 ? col.rgb / a : vec3(0.0);
    if (HUE != 0.0) c = hueRotate(c, HUE);
    c += BRIGHT;
    c = (c - 0.5) * (1.0 + CONTRAST) + 0.5;
    float l = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(l), c, 1.0 + SAT);
    c = mix(c, vec3(l), GRAY);
    c = mix(c, 1.0 - c, INVERT);
    c = mix(c, l * TINTCOL * 1.35 + 0.15 * c, TINTAMT);
    c = mix(c, FLASHCOL, FLASH);
    c *= 1.0 - BLACK;
    col = vec4(clamp(c, 0.0, 1.0) * a, a);
  }
  return col;
}

// ---- Overlays, in screen space ----

// Snow, rain and sparkles laid over the picture.
vec4 weatherOver(vec4 col, vec2 s) {
  float o = 0.0;
  vec3 oc = vec3(0.0);
  if (SNOW > 0.0) {
    float f = snowLayer(s, 5.0, 3.0, 192.0, 1.0, 0.11) + snowLayer(s, 9.0, 4.0, 256.0, 17.0, 0.12) +
              0.7 * snowLayer(s, 15.0, 4.0, 256.0, 41.0, 0.14);
    f = clamp(f * SNOW, 0.0, 1.0);
    oc += vec3(0.95, 0.97, 1.0) * f;
    o = max(o, f);
  }
  if (RAIN > 0.0) {
    float f = rainLayer(s, vec2(60.0, 6.0), 4.0, 256.0, 3.0) +
              0.7 * rainLayer(s, vec2(95.0, 9.0), 6.0, 384.0, 29.0);
    f = clamp(f * RAIN, 0.0, 1.0);
    oc += vec3(0.75, 0.82, 0.95) * f;
    o = max(o, f);
  }
  if (SPARK > 0.0) {
    float f = sparkLayer(s, 9.0, 5.0) + 0.7 * sparkLayer(s, 16.0, 23.0);
    f = clamp(f * SPARK, 0.0, 1.0);
    oc += mix(vec3(1.0, 0.95, 0.82), TINTCOL, 0.6) * f;
    o = max(o, f);
  }
  return vec4(oc, o) + col * (1.0 - o);
}

// Two warm light leaks wandering in the corners, screened over the picture.
vec4 lightLeak(vec4 col, vec2 s) {
  vec2 AR = aspectScale();
  vec2 c1 = vec2(0.15 + 0.2 * cos(LEAKPH), 0.75 + 0.15 * sin(LEAKPH));
  vec2 c2 = vec2(0.85 + 0.15 * sin(2.0 * LEAKPH), 0.25 + 0.2 * cos(LEAKPH));
  vec2 d1 = (s - c1) * AR;
  vec2 d2 = (s - c2) * AR;
  vec3 L = exp(-3.5 * dot(d1, d1)) * vec3(1.0, 0.45, 0.15) +
           exp(-5.0 * dot(d2, d2)) * vec3(1.0, 0.2, 0.35);
  vec3 sc = clamp(L * LEAK, 0.0, 1.0) * col.a;
  col.rgb = col.rgb + sc - col.rgb * sc;
  return col;
}

// A slanted band of light crossing the frame.
vec4 lightSweep(vec4 col, vec2 s) {
  vec2 dir = normalize(vec2(1.0, 0.35));
  float x = dot(centred(s), dir) / (0.5 * ASPECT + 0.2) - SWEEPPOS;
  float bd = exp(-180.0 * x * x) + 0.35 * exp(-25.0 * x * x);
  col.rgb += bd * SWEEP * col.a * vec3(1.0, 0.97, 0.9);
  return col;
}

vec4 overlays(vec4 col, vec2 s) {
  if (on(F_OVER)) {
    col = weatherOver(col, s);
    if (LEAK > 0.0) col = lightLeak(col, s);
    if (SWEEP > 0.0) col = lightSweep(col, s);
  }
  return col;
}

// ---- Post effects ----

// Scanlines, vignette, grain, VHS noise and tint, the tunnel's dark centre and the letterbox;
// `radius` is the pixel's distance from the centre of the screen.
vec4 postEffects(vec4 col, vec2 s, float radius) {
  if (on(F_POST)) {
    if (SCAN > 0.0) {
      // 270 lines over the height, averaged over the pixel's height, so lines finer than the
      // pixels fade into their mean instead of beating against them.
      float lines = 270.0 * TAU;
      float from = (s.y - 0.5 / RES.y) * lines;
      float to = (s.y + 0.5 / RES.y) * lines;
      float wave = (cos(from) - cos(to)) / (to - from);
      col.rgb *= 1.0 - 0.35 * SCAN * (0.5 - 0.5 * wave);
    }
    if (VIGN > 0.0) {
      float v = falling(0.95, 0.2, 1.3 * length(s - 0.5));
      // Dithered by under one step of 8 bits, so the gradient does not band.
      v += (hash12(gl_FragCoord.xy) + hash12(gl_FragCoord.yx + 19.19) - 1.0) / 255.0;
      col.rgb *= mix(1.0, v, clamp(VIGN, 0.0, 1.5));
    }
    if (GRAIN > 0.0) {
      col.rgb += (hash12(pictureCell(s, 360.0) + 17.0 * GSEED2) - 0.5) * 0.14 * GRAIN * col.a;
    }
    if (VHS > 0.0) {
      float nl = step(0.996, hash12(vec2(pictureCell(s, 360.0).y, VSEED + 1.0)));
      col.rgb += nl * 0.25 * VHS * col.a;
      col.rgb = mix(col.rgb, vec3(dot(col.rgb, vec3(0.333, 0.333, 0.333))), 0.15 * min(VHS, 1.0));
    }
    if (TUNAMT > 0.0) {
      col.rgb *= mix(1.0, smoothstep(0.0, 0.3, radius), TUNAMT * TUNDARK);
    }
    if (LBOX > 0.0 && ASPECT < 2.35) {
      float h = (1.0 - ASPECT / 2.35) * 0.5 * LBOX;
      if (s.y < h || s.y > 1.0 - h) col = vec4(0.0, 0.0, 0.0, 1.0);
    }
  }
  return col;
}

// ---- Finishing ----

// Valid premultiplied colour, nothing where the ray missed the card, the transparent edge's
// soft border, the clip's opacity and the dry/wet mix with the untouched input.
vec4 finish(vec4 col, vec2 t, bool onCard, vec2 s) {
  col = clamp(col, 0.0, 1.0);
  col.rgb = min(col.rgb, vec3(col.a));
  if (!onCard) col = vec4(0.0);
  if (EdgeMode == EDGE_TRANSPARENT && EDGEAA > 0.0) {
    // Fade the picture's border over about one output pixel.
    vec2 dd = min(t, 1.0 - t);
    vec2 fw = max(fwidth(t), vec2(1e-6));
    col *= clamp(min(dd.x / fw.x, dd.y / fw.y) + 0.5, 0.0, 1.0);
  }
  if (on(F_ALPHA)) col = FADEON > 0.5 ? mix(vec4(FADECOL, 1.0), col, ALPHA) : col * ALPHA;
  if (on(F_MIX)) col = mix(texture(InputTexture, s * MAXUV), col, MIXAMT);
  return col;
}

// s is the output position (0..1), t the input's texture position (0..1 over the picture).
void main() {
  vec2 s = uv;
  bool onCard;
  vec2 t = cameraAndDistortion(s, onCard);
  vec4 col = sampleWithEdges(t, s);
  col = behindCard(col, t, onCard, s);
  col = gradeColour(col);
  col = overlays(col, s);
  col = postEffects(col, s, length(centred(s)));
  fragColor = finish(col, t, onCard, s);
}
