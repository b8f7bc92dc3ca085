// What a host reads before it makes an instance: information, capabilities, thumbnail, and the
// answers to codes it must not rely on.
#include <cstdlib>
#include <cstring>

#include "quelvo_host.h"

namespace quelvo::testhost {
namespace {

// Each identity field is compared exactly. PluginName is compared over all 16 bytes, so the six
// letters must be followed by ten NUL bytes, not spaces or other padding.
TEST_F(QuelvoTest, AnnouncesItselfAsTheQuelvoEffect) {
  const PluginInfoStruct* info = module->Info();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->APIMajorVersion, 2u);
  EXPECT_EQ(info->APIMinorVersion, 1u);
  // PluginUniqueID has no terminator, so exactly four bytes are read.
  EXPECT_EQ(std::string(info->PluginUniqueID, 4), "QLVO");
  EXPECT_EQ(std::string(info->PluginName, 16), std::string("Quelvo\0\0\0\0\0\0\0\0\0\0", 16));
  EXPECT_EQ(info->PluginType, FF_EFFECT);

  const PluginExtendedInfoStruct* extended = module->ExtendedInfo();
  ASSERT_NE(extended, nullptr);
  EXPECT_EQ(extended->PluginMajorVersion, 1u);
  EXPECT_EQ(extended->PluginMinorVersion, 1u);
  EXPECT_STREQ(extended->Description,
               "Type the motion you want (Vietnamese or English); the clip moves to Resolume's BPM.");
  ASSERT_NE(extended->About, nullptr);
  // Only the version text must appear somewhere in About; the rest of its wording can change
  // without breaking this test.
  EXPECT_NE(std::string(extended->About).find("Quelvo 1.1"), std::string::npos);
}

// Each case pairs a capability code with the exact answer Capability must give. Codes 0 and 12345
// check that unknown codes answer FF_UNSUPPORTED.
TEST_F(QuelvoTest, TakesHostTimeAndExactlyOneBottomLeftInput) {
  const struct {
    uint32_t capability;
    uint32_t answer;
  } cases[] = {
      {FF_CAP_SET_TIME, FF_SUPPORTED},
      {FF_CAP_MINIMUM_INPUT_FRAMES, 1},
      {FF_CAP_MAXIMUM_INPUT_FRAMES, 1},
      {FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION, FF_UNSUPPORTED},
      {0, FF_UNSUPPORTED},
      {12345, FF_UNSUPPORTED},
  };
  // The code is streamed into the message so a failure names its case.
  for (const auto& c : cases) EXPECT_EQ(module->Capability(c.capability), c.answer) << "capability " << c.capability;
}

TEST_F(QuelvoTest, DrawsARecognisableThumbnail) {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // Thumbnail fills in the size and the RGBA bytes, four per pixel, row after row, top row first
  // in this indexing.
  ASSERT_TRUE(module->Thumbnail(width, height, rgba));
  EXPECT_EQ(width, 160u);
  EXPECT_EQ(height, 120u);
  // Opaque, dark at the corners, and with the bright letter's ring left and right of the centre.
  auto at = [&](uint32_t x, uint32_t y) { return rgba.data() + (y * width + x) * 4; };
  // Smooth shapes, not noise: few neighbours along a row jump in colour.
  int jumps = 0;
  // Every pixel must be opaque. A jump counts a pixel whose R, G or B differs by more than 60 from
  // its left neighbour. The break counts each pixel at most once, and column 0 has no neighbour.
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      EXPECT_EQ(at(x, y)[3], 255);
      if (x == 0) continue;
      for (int c = 0; c < 3; ++c) {
        if (std::abs(int(at(x, y)[c]) - int(at(x - 1, y)[c])) > 60) {
          ++jumps;
          break;
        }
      }
    }
  }
  // A sum under 120 means the corner channels average below 40.
  EXPECT_LT(at(0, 0)[0] + at(0, 0)[1] + at(0, 0)[2], 120);
  // The centre of 160x120 is (80, 60). The pixels 17 to its left and right must sum above 600,
  // which is over 200 per channel on average.
  EXPECT_GT(at(80 - 17, 60)[0] + at(80 - 17, 60)[1] + at(80 - 17, 60)[2], 600);
  EXPECT_GT(at(80 + 17, 60)[0] + at(80 + 17, 60)[1] + at(80 + 17, 60)[2], 600);
  // With 160x120 pixels the limit is 3840 jumps, a fifth of all pixels.
  EXPECT_LT(jumps, static_cast<int>(width * height / 5));
  // The host may ask for the size alone first.
  GetThumbnailStruct sizeOnly{0, 0, nullptr};
  // With a null pixel pointer the call must succeed and fill in only the size.
  EXPECT_EQ(module->CallPtr(FF_GET_THUMBNAIL, &sizeOnly).UIntValue, FF_SUCCESS);
  EXPECT_EQ(sizeOnly.width, 160u);
  // A null struct pointer must fail rather than be written through.
  EXPECT_EQ(module->CallPtr(FF_GET_THUMBNAIL, nullptr).UIntValue, FF_FAIL);
}

TEST_F(QuelvoTest, UnknownAndRetiredCodesFail) {
  auto instance = NewInstance();
  // Each code is tried twice, once without an instance id and once with a live one, and both must
  // fail.
  for (uint32_t code : {1u, 3u, 11u, 12u, 14u, 24u, 25u, 30u, 52u, 99u, 1000u, 0xFFFFFFFEu}) {
    EXPECT_EQ(module->CallCode(code, 0), FF_FAIL) << "code " << code;
    EXPECT_EQ(module->CallCode(code, 0, instance->Id()), FF_FAIL) << "code " << code << " on an instance";
  }
}

// Three ids that name no live instance are tried: null, the address of a local int, and the id of
// an instance already deinstantiated. Every instance call must fail for each of them.
TEST_F(QuelvoTest, InstanceCallsWithoutALiveInstanceFail) {
  SetParameterStruct set{};
  set.ParameterNumber = 3;
  set.NewParameterValue.UIntValue = 0;
  SetBeatinfoStruct beat{120.0f, 0.0f};
  GetParamEventsStruct events{0, nullptr};
  double seconds = 1.0;
  FFGLViewportStruct viewport{0, 0, 8, 8};
  int notAnInstance = 0;
  auto gone = NewInstance();
  void* stale = gone->Id();
  // The stale id keeps the pointer value after removal and is only ever passed back to the module.
  gone->Deinstantiate();
  for (void* id : {static_cast<void*>(nullptr), static_cast<void*>(&notAnInstance), stale}) {
    EXPECT_EQ(module->CallPtr(FF_SET_PARAMETER, &set, id).UIntValue, FF_FAIL);
    EXPECT_EQ(module->Call(FF_GET_PARAMETER, 3u, id).UIntValue, FF_FAIL);
    EXPECT_EQ(module->Call(FF_GET_PARAMETER_DISPLAY, 3u, id).UIntValue, FF_FAIL);
    EXPECT_EQ(module->CallPtr(FF_SET_BEATINFO, &beat, id).UIntValue, FF_FAIL);
    EXPECT_EQ(module->CallPtr(FF_GET_PARAMETER_EVENTS, &events, id).UIntValue, FF_FAIL);
    EXPECT_EQ(module->CallPtr(FF_SET_TIME, &seconds, id).UIntValue, FF_FAIL);
    EXPECT_EQ(module->CallPtr(FF_RESIZE, &viewport, id).UIntValue, FF_FAIL);
    EXPECT_EQ(module->CallPtr(FF_PROCESS_OPENGL, nullptr, id).UIntValue, FF_FAIL);
    EXPECT_EQ(module->CallCode(FF_DEINSTANTIATE_GL, 0, id), FF_FAIL);
  }
}

TEST_F(QuelvoTest, InstantiationNeedsAViewport) {
  // Without a viewport struct, instantiation must fail instead of making an instance.
  EXPECT_EQ(module->CallPtr(FF_INSTANTIATE_GL, nullptr).UIntValue, FF_FAIL);
}

TEST_F(QuelvoTest, AnswersTheOtherHostCallsAsAnEffectWithoutExtras) {
  auto instance = NewInstance();
  void* id = instance->Id();
  EXPECT_STREQ(static_cast<const char*>(module->Call(FF_GET_PLUGIN_SHORT_NAME, 0u).PointerValue), "Quelvo");
  EXPECT_EQ(module->CallCode(FF_GET_NUM_FILE_PARAMETER_EXTENSIONS, 0), 0u);
  EXPECT_EQ(module->Call(FF_GET_FILE_PARAMETER_EXTENSION, 0u).PointerValue, nullptr);
  EXPECT_EQ(module->CallCode(FF_GET_PARAMETER_VISIBILITY, 3), FF_TRUE);
  EXPECT_EQ(module->CallCode(FF_GET_PARAMETER_USAGE, 3), 0u);
  EXPECT_EQ(module->CallCode(FF_GET_INPUT_STATUS, 0, id), 1u);
  // Enabling top-left orientation must fail, which matches FF_UNSUPPORTED in the capability test.
  EXPECT_EQ(module->CallCode(FF_ENABLE_PLUGIN_CAP, FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION, id), FF_FAIL);
  EXPECT_EQ(module->CallCode(FF_CONNECT, 0, id), FF_SUCCESS);
  EXPECT_EQ(module->CallCode(FF_SET_SAMPLERATE, 48000, id), FF_SUCCESS);
  SetHostinfoStruct host{"Test Host", "1.0"};
  EXPECT_EQ(module->CallPtr(FF_SET_HOSTINFO, &host, id).UIntValue, FF_SUCCESS);
  EXPECT_EQ(instance->SetTime(12.5), FF_SUCCESS);

  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  // The buffer is prefilled with '#' and offers only 4 bytes. The '#' left in bytes 4 to 7 show
  // that nothing was written past maxToWrite.
  GetStringStruct displayName{3, {buffer, 4}};
  EXPECT_EQ(module->CallPtr(FF_GET_PARAM_DISPLAY_NAME, &displayName).UIntValue, FF_SUCCESS);
  EXPECT_EQ(std::string(buffer, 8), "Inte####");  // at most maxToWrite bytes, no terminator
  displayName.stringBuffer.maxToWrite = 0;
  // A buffer with no room must fail.
  EXPECT_EQ(module->CallPtr(FF_GET_PARAM_DISPLAY_NAME, &displayName).UIntValue, FF_FAIL);
  SetParameterElementValueStruct element{2, 1, {}};
  // Setting element 1 of parameter 2 must fail.
  EXPECT_EQ(module->CallPtr(FF_SET_PARAMETER_ELEMENT_VALUE, &element, id).UIntValue, FF_FAIL);
}

}  // namespace
}  // namespace quelvo::testhost
