#pragma once
// Kit-written files of every real family, for the parse-path mutation test, the fuzz target's seeds
// and the dump tool's checks:
//
//   realFamilyFiles()      H51 result and logger files of several versions (logger files with every
//                          kind of body element and summary blocks with histograms and an event
//                          trigger; dose logger files from 107), H53 and M24 result and logger files
//   h51BodyElements(r)     the body words the H51 logger samples carry behind logger record r: marker
//                          on/off, a break and a pause, comment, file-name, wave-name, length and alarm
//                          markers, an event, and the blocks (merged part, system check, user marker, GPS,
//                          meteo, rain and hail, kurtosis, an unknown one)

#include <cstdint>
#include <string>
#include <vector>

namespace vm::testkit {

struct KitFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

std::vector<std::uint16_t> h51BodyElements(std::uint32_t record);
std::vector<KitFile> realFamilyFiles();

}  // namespace vm::testkit
