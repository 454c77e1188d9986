#pragma once

// The common base of result records, sequences and containers: their descriptor and the operations
// generic code uses to ask what an object holds, attach the measurement's setup and rename it.
//
// ResultBaseEx<Info> is compiled once per descriptor type. A library that defines descriptor types
// lists them in one X-macro; its header declares the instances extern with
// VM_RESULT_BASE_TYPES(VM_DECLARE_RESULT_BASE) and one source file per type instantiates it with
// VM_INSTANTIATE_RESULT_BASE (bodies in ResultBase_impl.hpp, included only there).

#include <string>

#include "core/types/SeqInfo.hpp"

template <class Info = SeqInfo>
class ResultBaseEx {
public:
    using InfoType = Info;

    Info seqInfo;

    ResultBaseEx();
    explicit ResultBaseEx(const Info& info);
    ResultBaseEx(const ResultBaseEx& other);
    ResultBaseEx& operator=(const ResultBaseEx& other);
    virtual ~ResultBaseEx();

    // All three codes of the kind must match.
    virtual bool isResultType(const ComplexResultType& kind) const;
    // SeqInfo equality: same sub-type and same sequence; names do not count.
    virtual bool isSeqInfo(const SeqInfo& info) const;
    virtual bool checkHook(const void* a, const void* b) const;
    virtual Info* getInfo();
    virtual const Info* getInfo() const;
    // Records holding further results attach their own descriptor first and then pass the same
    // setup on to each of them.
    virtual void attachSettings(const SettingsInfo* settings);
    // A non-empty name becomes the display name; an empty one brings the generated name back.
    virtual void setUserName(const std::wstring& name);
};

// Descriptor types of this library with a ResultBaseEx instance.
#define VM_RESULT_BASE_TYPES(X) X(SeqInfo)

#define VM_DECLARE_RESULT_BASE(Info) extern template class ResultBaseEx<Info>;
#define VM_INSTANTIATE_RESULT_BASE(Info) template class ResultBaseEx<Info>;

VM_RESULT_BASE_TYPES(VM_DECLARE_RESULT_BASE)
