#pragma once

// Bodies of ResultBaseEx; included only by the source files that instantiate it.

#include "core/types/ResultBase.hpp"

template <class Info>
ResultBaseEx<Info>::ResultBaseEx() = default;

template <class Info>
ResultBaseEx<Info>::ResultBaseEx(const Info& info) : seqInfo(info) {}

template <class Info>
ResultBaseEx<Info>::ResultBaseEx(const ResultBaseEx& other) : seqInfo(other.seqInfo) {}

template <class Info>
ResultBaseEx<Info>& ResultBaseEx<Info>::operator=(const ResultBaseEx& other) {
    seqInfo = other.seqInfo;
    return *this;
}

template <class Info>
ResultBaseEx<Info>::~ResultBaseEx() = default;

template <class Info>
bool ResultBaseEx<Info>::isResultType(const ComplexResultType& kind) const {
    return seqInfo.resultType == kind;
}

template <class Info>
bool ResultBaseEx<Info>::isSeqInfo(const SeqInfo& info) const {
    return static_cast<const SeqInfo&>(seqInfo) == info;
}

template <class Info>
bool ResultBaseEx<Info>::checkHook(const void*, const void*) const {
    return true;
}

template <class Info>
Info* ResultBaseEx<Info>::getInfo() {
    return &seqInfo;
}

template <class Info>
const Info* ResultBaseEx<Info>::getInfo() const {
    return &seqInfo;
}

template <class Info>
void ResultBaseEx<Info>::attachSettings(const SettingsInfo* settings) {
    seqInfo.attachSettings(settings, false);
}

template <class Info>
void ResultBaseEx<Info>::setUserName(const std::wstring& name) {
    seqInfo.userName = name;
}
