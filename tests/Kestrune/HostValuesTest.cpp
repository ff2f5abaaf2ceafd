// The converter's value conversions and its start-up, tested on the
// converter's own objects (linked statically, as they are not exported).

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Kestrune/Converter.h"
#include "Kestrune/HostValues.h"
#include "host/OV/Time.h"

namespace BCFConverter {
namespace {

// Runs with TZ set, restoring it afterwards.
class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneScope() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST(HostValuesTest, TextToHostTimeTellsUtcFromLocal) {
  const ZoneScope zone("Asia/Kolkata");
  const OVTime utc = TIGetOVTime(OVTimeRecord{2024, 3, 5, 14, 7, 9}, true);
  const OVTime local = TIGetOVTime(OVTimeRecord{2024, 3, 5, 14, 7, 9}, false);
  ASSERT_NE(utc, local);
  struct Case {
    const char* text;
    OVTime want;
  } cases[] = {
      {"2024-03-05T14:07:09Z", utc},
      {"2024-03-05T14:07:09", local},
      {"2024-03-05T14:07:09+05:30", local},
      {"2024-03-05T14:07Z", TIGetOVTime(OVTimeRecord{2024, 3, 5, 14, 7, 0}, true)},
      {"2024-03-05T14", 0},  // four fields
      {"", 0},
      {"yesterday", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextToHostTime(OV::UniString(c.text)), c.want) << c.text;
  }
}

TEST(HostValuesTest, HostTimesAndBcfDatesMeetInUtcText) {
  const ZoneScope zone("Asia/Kolkata");
  const OVTime time = TIGetOVTime(OVTimeRecord{2024, 3, 5, 14, 7, 9}, true);
  EXPECT_EQ(HostTimeToText(time), OV::UniString("2024-03-05T14:07:09Z"));
  const std::optional<bcfcommon::DateTime> date = ConvertDateTime(time);
  ASSERT_TRUE(date.has_value());
  EXPECT_EQ(FormatBCFDate(*date), OV::UniString("2024-03-05T14:07:09Z"));
  EXPECT_EQ(TextToHostTime(FormatBCFDate(*date)), time);
  EXPECT_EQ(date->get_sys_time().time_since_epoch().count(), time);
  // Year 10000 has no BCF date.
  EXPECT_FALSE(ConvertDateTime(TIGetOVTime(OVTimeRecord{10000, 1, 1, 0, 0, 0}, true))
                   .has_value());
}

TEST(HostValuesTest, GuidsMeetThroughTheirText) {
  const OV::Guid host("3F2504E0-4F89-11D3-9A0C-0305E82C3301");
  const bcfcommon::Guid bcf = ConvertGuid(host);
  EXPECT_EQ(bcfcommon::FormatGuid(bcf, false), "3f2504e0-4f89-11d3-9a0c-0305e82c3301");
  EXPECT_EQ(ToHostGuid(bcf), host);
  EXPECT_TRUE(ConvertGuid(OV::NULLGuid).IsNil());
  // Through the bytes as through the text, for many Guids.
  for (int i = 0; i < 100; ++i) {
    const OV::Guid any = OV::Guid::Generate();
    EXPECT_EQ(ConvertGuid(any), bcfcommon::ParseGuid(any.ToString().ToCStr()));
    EXPECT_EQ(ToHostGuid(ConvertGuid(any)), any);
  }
  // The host's IFC text of a GUID is the library's.
  EXPECT_EQ(GDM::IFCGuid(host).ToString().ToCStr(), bcfcommon::FormatIfcGuid(bcf));
}

TEST(HostValuesTest, IfcGuidsFromNumbersReadAsTheirTexts) {
  // The edges of the number, a nil Guid and many random ones: the host
  // IFC GUID taken from the number is the one its IFC text reads as.
  std::vector<bcfcommon::Guid> guids = {
      bcfcommon::Guid(), bcfcommon::Guid(~0ull, ~0ull), bcfcommon::Guid(1, 0),
      bcfcommon::Guid(0, 1ull << 63), bcfcommon::Guid(~0ull, 0)};
  for (int i = 0; i < 200; ++i) guids.push_back(ConvertGuid(OV::Guid::Generate()));
  for (const bcfcommon::Guid& guid : guids) {
    const std::string text = bcfcommon::FormatIfcGuid(guid);
    EXPECT_EQ(ToIfcGuid(guid), GDM::IFCGuid(GDM::IFCGuid(FromUtf8(text)).ToOVGuid()))
        << text;
  }
}

TEST(HostValuesTest, WidePathsDecodeUtf8) {
  const PWY::Location location(std::filesystem::path("/tmp/B\xC3\xBCro/\xE2\x82\xAC.bcf"));
  EXPECT_EQ(ToWidePath(location), L"/tmp/B\u00FCro/\u20AC.bcf");
}

TEST(StartUpTest, KeepsTheZoneFolderBesideTheProgram) {
  const std::filesystem::path program =
      std::filesystem::read_symlink("/proc/self/exe").parent_path();
  EXPECT_EQ(GetTimeZoneFolder(), (program / "tzdata").string());
}

}  // namespace
}  // namespace BCFConverter
