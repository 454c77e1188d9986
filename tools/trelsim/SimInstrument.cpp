#include "tools/trelsim/SimInstrument.hpp"

#include "core/types/InstrumentModels.hpp"

const std::string& SimCommand::letters() const {
    static const std::string none;
    return fields.empty() ? none : fields.front();
}

std::optional<SimCommand> parseSimCommand(const std::string& frame) {
    const auto hash = frame.find('#');
    if (hash == std::string::npos || hash + 1 >= frame.size())
        return std::nullopt;
    const auto end = frame.find(';', hash);
    SimCommand command;
    command.text = frame.substr(hash, end == std::string::npos ? std::string::npos : end - hash + 1);
    command.group = frame[hash + 1];
    std::string body = frame.substr(hash + 2, end == std::string::npos ? std::string::npos : end - hash - 2);
    if (!body.empty() && body.front() == ',')
        body.erase(0, 1);
    else if (!body.empty())
        return command;  // "#@0,R,..." and the like: the caller reads the body itself
    if (body.empty())
        return command;
    std::string field;
    for (char c : body) {
        if (c == ',' || c == '<') {
            command.fields.push_back(field);
            field.clear();
        } else {
            field.push_back(c);
        }
    }
    command.fields.push_back(field);
    return command;
}

SimInstrument::SimInstrument(const std::wstring& model, char subTypeLetter, std::int32_t serial,
                             std::string firmware)
    : unitType_(instrument_models::code(model).value_or(0)),
      subTypeLetter_(subTypeLetter),
      serial_(serial),
      firmware_(std::move(firmware)) {}

std::string SimInstrument::errorReply(const SimCommand& command) {
    if (command.group == 'D')
        return "#D," + command.letters() + ",?;";
    return std::string("#") + command.group + ",?;";
}

void SimInstrument::expectBinary(std::size_t count,
                                 std::function<void(std::vector<std::uint8_t>, std::uint64_t)> sink) {
    binaryLeft_ = count;
    binary_.clear();
    binarySink_ = std::move(sink);
}

void SimInstrument::reset() {
    SimDevice::reset();
    pending_.clear();
    binaryLeft_ = 0;
    binary_.clear();
    binarySink_ = nullptr;
}

void SimInstrument::hostWrite(std::span<const std::uint8_t> bytes, std::uint64_t now) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (binaryLeft_ > 0) {
            const std::size_t n = std::min(binaryLeft_, bytes.size() - i);
            binary_.insert(binary_.end(), bytes.begin() + i, bytes.begin() + i + n);
            binaryLeft_ -= n;
            i += n;
            if (binaryLeft_ == 0 && binarySink_) {
                auto sink = std::move(binarySink_);
                binarySink_ = nullptr;
                sink(std::move(binary_), now);
                binary_.clear();
            }
            continue;
        }
        pending_.push_back(static_cast<char>(bytes[i++]));
        if (pending_.back() == ';' && pending_.find('#') != std::string::npos)
            readFrames(now);
    }
}

void SimInstrument::readFrames(std::uint64_t now) {
    const std::string frame = pending_;
    pending_.clear();
    auto command = parseSimCommand(frame);
    if (!command)
        return;
    command->receivedAt = now;
    received.push_back(*command);
    if (auto reply = answer(*command))
        sendReply(*command, std::move(*reply), now);
}

std::optional<SimReply> SimInstrument::answer(const SimCommand& command) {
    const std::string group(1, command.group);
    for (const std::string& key : {group + "," + command.letters(), group}) {
        auto found = handlers_.find(key);
        if (found != handlers_.end()) {
            // A handler that gives no reply leaves the command to the unit's own answers.
            if (auto reply = found->second(command))
                return reply;
            break;
        }
    }
    if (auto reply = builtIn(command))
        return reply;
    return SimReply{errorReply(command), {}};
}

std::optional<SimReply> SimInstrument::identification(const SimCommand& command) {
    std::string text = "#1";
    for (const std::string& field : command.fields) {
        if (field == "U?")
            text += ",U" + std::to_string(unitType_) + subTypeLetter_;
        else if (field == "N?")
            text += ",N" + std::to_string(serial_);
        else if (field == "W?")
            text += ",W" + firmware_;
        else if (field == "S?")
            text += measuring ? ",S1" : ",S0";
        else if (field == "S0") {
            measuring = false;
            text += ",S0";
        } else if (field == "Z?")
            continue;  // no setup summary: the program never asks for one
        else
            return std::nullopt;
    }
    return SimReply{text + ";", {}};
}

void SimInstrument::sendReply(const SimCommand& command, SimReply reply, std::uint64_t now) {
    ++replyCount_;
    std::uint64_t at = now + replyDelayMs;
    std::uint64_t lastByteDelay = 0;
    for (const SimFault& fault : faults_) {
        if (fault.reply != 0 && fault.reply != replyCount_)
            continue;
        switch (fault.kind) {
            case SimFault::Kind::delay:
                at += fault.value;
                break;
            case SimFault::Kind::drop:
                return;
            case SimFault::Kind::unplug:
                unplugged = true;
                return;
            case SimFault::Kind::wrongPrefix:
                if (reply.text.size() > 1)
                    reply.text[1] = 'X';
                break;
            case SimFault::Kind::errorReply:
                reply = {errorReply(command), {}};
                break;
            case SimFault::Kind::cutPayload:
                reply.payload.resize(reply.payload.size() -
                                     std::min<std::size_t>(fault.value, reply.payload.size()));
                break;
            case SimFault::Kind::lengthenPayload:
                reply.payload.insert(reply.payload.end(), fault.value, 0xA5);
                break;
            case SimFault::Kind::lastByteDelay:
                lastByteDelay = fault.value;
                break;
        }
    }
    std::vector<std::uint8_t> bytes(reply.text.begin(), reply.text.end());
    bytes.insert(bytes.end(), reply.payload.begin(), reply.payload.end());
    if (lastByteDelay > 0 && bytes.size() > 1) {
        queueOutput(std::span(bytes).first(bytes.size() - 1), at);
        queueOutput(std::span(bytes).last(1), at + lastByteDelay);
    } else {
        queueOutput(bytes, at);
    }
}
