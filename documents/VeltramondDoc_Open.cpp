// Opening a measurement file: the worker that reads it under the progress dialog, the parser's
// progress and questions, the parse log, and the step after a successful open.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/base/ParserException.hpp"
#include "core/base/ResString.hpp"
#include "core/base/TextConv.hpp"
#include "core/results/MarkerSequence.hpp"
#include "core/types/InstrumentModels.hpp"
#include "documents/SessionApp.hpp"
#include "documents/VeltramondDoc.hpp"
#include "parsers/InstrumentFileStream.hpp"
#include "parsers/ParserFactory.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/WaveFileParser.hpp"
#include "platform/ZipArchive.hpp"

namespace fs = std::filesystem;

namespace {

// The warning of a file written by a newer firmware than this program reads (%1: the file's name).
constexpr unsigned newerFirmwareText = 3856;
constexpr std::int32_t brokenEventsMarkerType = 6;

// A user file is a zip archive holding the session document "tru_doc.txt" or "tru_doc.bin"; the
// measurement document does not read those.
bool isUserFile(const fs::path& path) {
    std::ifstream probe(path, std::ios::binary);
    char magic[4] = {};
    if (!probe.read(magic, 4) || magic[0] != 'P' || magic[1] != 'K')
        return false;
    probe.close();
    vm::platform::ZipArchive zip;
    if (!zip.open(path, vm::platform::ZipArchive::Mode::ReadOnly))
        return false;
    for (std::uint64_t i = 0, n = zip.entryCount(); i < n; ++i)
        if (auto entry = zip.entry(i);
            entry && (entry->name == "tru_doc.txt" || entry->name == "tru_doc.bin"))
            return true;
    return false;
}

}  // namespace

std::wstring CVeltramondDoc::parseLogPathOf(std::wstring_view path) {
    std::wstring p(path);
    bool quoted = !p.empty() && p.back() == L'"';
    if (quoted)
        p.pop_back();
    const std::size_t dot = p.find_last_of(L'.');
    const std::size_t sep = p.find_last_of(L"/\\:");
    if (dot == std::wstring::npos || (sep != std::wstring::npos && dot < sep))
        p += L".log";
    else
        p = p.substr(0, dot + 1) + L"log";
    if (quoted)
        p += L'"';
    return p;
}

std::wstring CVeltramondDoc::uniqueNameBeside(const std::wstring& path) {
    fs::path p(path);
    std::wstring stem = p.stem().wstring();
    while (!stem.empty() && (stem.back() == L' ' || stem.back() == L'"'))
        stem.pop_back();
    const std::wstring ext = p.extension().wstring();
    std::error_code ec;
    for (int n = 2; n < 10000; ++n) {
        std::wstring name = stem;
        name.append(L" (").append(std::to_wstring(n)).append(L")").append(ext);
        fs::path candidate = p.parent_path() / name;
        if (!fs::exists(candidate, ec))
            return candidate.wstring();
    }
    return {};
}

std::wstring CVeltramondDoc::byteProgressText(std::int64_t done, std::int64_t total) {
    if (total == 0xFFFFFFFFLL || total < 0)
        return FormatByteSize(done) + L" / ???";
    return FormatByteSize(done) + L" / " + FormatByteSize(total);
}

bool CVeltramondDoc::OnOpenDocument(std::wstring_view path) {
    return openPaths({std::wstring(path)});
}

bool CVeltramondDoc::openFiles(const std::vector<std::wstring>& paths) {
    if (paths.empty())
        return false;
    return openPaths(paths);
}

bool CVeltramondDoc::openPaths(std::vector<std::wstring> paths) {
    m_strPathName = paths.front();
    m_openPaths = std::move(paths);
    DeleteContents();
    m_progressDlg.setTitle(LoadResString(3008));
    m_progressDlg.setMainText({});
    m_progressDlg.setRightText({});
    m_nOpenResult = openFailed;
    const int result = m_progressDlg.doModal([this](std::stop_token stop) { return openWorker(stop); });
    m_openPaths.clear();
    try {
        if (result == openSucceeded) {
            SetPathName(m_strPathName, true);
            notifyOpened();
            AfterOpen();
            return true;
        }
    } catch (...) {
    }
    // A failed open leaves one empty file, so that the accessors still find a first file.
    try {
        resetToEmptyFile();
    } catch (...) {
    }
    SetAutoDelete(true);
    return false;
}

int CVeltramondDoc::openWorker(std::stop_token stop) {
    m_nOpenResult = openFailed;
    m_openStop = stop;
    const SessionOptions options = sessionApp().options();

    m_strLogPath = parseLogPathOf(m_strPathName);
    std::error_code ec;
    if (fs::exists(fs::path(m_strLogPath), ec))
        m_strLogPath = uniqueNameBeside(m_strLogPath);
    if (options.parseLog) {
        if (m_strLogPath.empty()) {
            m_progressDlg.message(LoadResString(1216), MessageIcon::error);
        } else if (const int code = m_log.Open(m_strLogPath, false); code != 0) {
            const std::string text = code > 0 ? std::error_code(code, std::generic_category()).message()
                                              : std::string("The log file cannot be written.");
            m_progressDlg.message(Utf8ToWide(text), MessageIcon::error);
        }
    }

    try {
        int result = openSucceeded;
        for (const std::wstring& path : m_openPaths)
            if ((result = readFile(path)) != openSucceeded)
                break;
        // Records of the groups are read back from the stream the files came from; a session of
        // several source files has no single stream, so its reader stays closed (reads find nothing).
        SingleFileSequenceDataAccess& access = m_files.getDataAccess();
        access.close();
        if (result == openSucceeded && m_openPaths.size() == 1) {
            access.parseFlags = openParseFlags;
            access.open(m_strPathName);
        }
        m_nOpenResult = result;
    } catch (const std::exception& e) {
        m_progressDlg.message(Utf8ToWide(e.what()), MessageIcon::error);
        m_nOpenResult = openFailed;
    } catch (...) {
        m_nOpenResult = openFailed;
    }
    m_log.Close();
    m_openStop = {};
    return m_nOpenResult;
}

int CVeltramondDoc::readFile(const std::wstring& pathName) {
    const fs::path path(pathName);
    if (isUserFile(path))
        return openFailed;
    std::unique_ptr<InstrumentFileStream> stream;
    try {
        stream = std::make_unique<InstrumentFileStream>(path);
    } catch (const std::exception&) {
    }
    if (!stream || !*stream) {
        m_progressDlg.message(FormatArgs(1025, pathName), MessageIcon::error);
        return openFailed;
    }
    std::istream& in = *stream;
    const SessionOptions options = sessionApp().options();

    if (WaveFileParser::isWaveFile(in)) {
        const std::int64_t start = in.tellg();
        WaveFileParser wave(this, this);
        wave.parse(in, pathName);
        in.clear();
        std::int64_t end = in.tellg();
        if (end < start)
            end = static_cast<std::int64_t>(stream->fileSize());
        addToFiles(wave.file, start, end - start);
        return openSucceeded;
    }

    auto file = std::make_unique<SingleFile>();
    m_extraData.extraData = &file->extraDataInfo;
    m_extraData.LoadTrnExtraData(in);
    m_extraData.extraData = nullptr;
    if (m_extraData.status == TRNExtraDataHeader::statusBadHeader) {
        m_progressDlg.message(LoadResString(1027), MessageIcon::error);
        return openFailed;
    }
    if (m_extraData.status != TRNExtraDataHeader::statusDone) {
        m_progressDlg.message(LoadResString(1014), MessageIcon::error);
        return openFailed;
    }
    if (m_extraData.isMultiFile())
        throw InvalidFileFormatException(0);
    const std::int64_t start = in.tellg();
    if (m_extraData.hasRejectedModelCode())
        throw InvalidFileFormatException(0);

    UnitFileParser parser(*file, this);
    if (options.parseLog && m_log.isOpen()) {
        m_log.setOffsetsInHex(options.parserOfsInHex);
        parser.setLogger(&m_log, options.parserLogLevel);
    }
    parser.parse(in, pathName, openParseFlags, nullptr);
    if (options.warnIfNewerFileSysVer)
        warnIfNewerFirmware(*file, pathName);
    in.clear();
    std::int64_t end = in.tellg();
    if (end < start)
        end = static_cast<std::int64_t>(stream->fileSize());
    addToFiles(*file, start, end - start);
    return openSucceeded;
}

bool CVeltramondDoc::stage(int step) {
    static constexpr unsigned texts[] = {2636, 2637, 2638, 2641};
    m_progressDlg.setMainText(step >= 0 && step < 4 ? LoadResString(texts[step]) : std::wstring());
    m_progressDlg.setRightText({});
    m_progressDlg.setPos(0);
    return true;
}

bool CVeltramondDoc::progressBytes(std::int64_t done, std::int64_t total) {
    m_progressDlg.setRightText(byteProgressText(done, total));
    const bool unknown = total == 0xFFFFFFFFLL || total <= 0;
    m_progressDlg.setPos(unknown ? 0 : static_cast<int>(done * 100 / total));
    return m_progressDlg.showProgress() && !m_openStop.stop_requested();
}

bool CVeltramondDoc::progressCount(std::int64_t done, std::int64_t total) {
    m_progressDlg.setRightText(std::to_wstring(done) + L"/" + std::to_wstring(total));
    m_progressDlg.setPos(total > 0 ? static_cast<int>(done * 100 / total) : 0);
    return m_progressDlg.showProgress() && !m_openStop.stop_requested();
}

std::int64_t CVeltramondDoc::chooseLength(std::int64_t a, std::int64_t b) {
    // Yes keeps the headers' length, No reads the whole file; anything else stops.
    const std::wstring text =
        L"The logger data length in the file headers (" + std::to_wstring(a) +
        L" records) differs from the data found (" + std::to_wstring(b) +
        L" records).\nUse the length of the headers (Yes) or analyse the whole file (No)?";
    switch (m_progressDlg.message(text, MessageIcon::question, MessageButtons::yesNoCancel)) {
        case MessageAnswer::yes:
            return a;
        case MessageAnswer::no:
            return b;
        default:
            return -1;
    }
}

bool CVeltramondDoc::keepBrokenData() {
    return m_progressDlg.message(LoadResString(6640), MessageIcon::error, MessageButtons::yesNo) ==
           MessageAnswer::yes;
}

int CVeltramondDoc::confirmWaveParameters(const std::vector<WaveChannelParams>& params) {
    // The parameters one channel after another, between the reader's explanation and the question.
    std::wstring text =
        L"The wave file does not contain TREL additional headers with range and reference level "
        L"parameters.\nIt is possible that the wave file is corrupted so you need to confirm if the "
        L"following parameters are correct and should be used to read the file.\n\n";
    for (const WaveChannelParams& p : params) {
        wchar_t range[32];
        std::swprintf(range, std::size(range), L"%.2f", p.range.toDouble());
        text += LoadResString(3050) + L" = " + std::to_wstring(p.channel) + L"\n" + LoadResString(3640) +
                L" = " + range + (p.unit.empty() ? L"" : L" " + p.unit) + L"\n\n";
    }
    text +=
        L"Would you like to use the above parameters?\n(If you answer 'No' the file will be analysed as "
        L"simple wave file and some options will not be available.)";
    switch (m_progressDlg.message(text, MessageIcon::question, MessageButtons::yesNoCancel)) {
        case MessageAnswer::yes:
            return useParameters;
        case MessageAnswer::cancel:
            return cancelReading;
        default:
            return readAsPlainWave;
    }
}

void CVeltramondDoc::missingAdditionalInfo() {
    m_progressDlg.message(LoadResString(3855), MessageIcon::information, MessageButtons::ok);
}

void CVeltramondDoc::warnIfNewerFirmware(const SingleFile& file, const std::wstring& path) {
    if (file.headerInfo.fileType.type == FileInfo::FileType::Setup)
        return;
    const UnitInfo& unit = file.settInfo.unitInfo;
    if (!ParserFactory::isNewerFileSystemVersion(GetUnitModelNumber(unit.unitType, unit.unitSubType),
                                                 unit.unitSubType, unit.fileSystemVersion.int100))
        return;
    // The warning names the file; Yes ticks "don't display this warning in the future".
    const std::wstring name = fs::path(path).filename().wstring();
    const bool dontShowAgain =
        m_progressDlg.message(FormatArgs(newerFirmwareText, name), MessageIcon::warning,
                              MessageButtons::yesNo) == MessageAnswer::yes;
    sessionApp().setWarnIfNewerFileSysVer(!dontShowAgain);
}

void CVeltramondDoc::AfterOpen() {
    // Events the file marks as invalid are shown by the broken-events marker; say so once.
    if (Results* results = getResults())
        for (const MarkerSequence& m : results->markerSequences)
            if (m.marker().markerType == brokenEventsMarkerType) {
                MessageOptions options;
                options.icon = MessageIcon::information;
                showMessage(LoadResString(3899), options);
                break;
            }
    addLevelResults();
    addNoiseRatingCurves();
    addNoiseCriterionCurves(false);
    RebuildTimeAxes(0);
}
