#pragma once

#include "operations/variants/Operation_Families.h"

#include <type_traits>
#include <utility>

namespace operation_variant_detail {

template <typename Operation, typename = void>
struct TakesAlmType : std::false_type {
};
template <typename Operation>
struct TakesAlmType<Operation, std::void_t<decltype(std::declval<Operation &>().SetAlmType(ALM_NONE))>>
    : std::true_type {
};

} // namespace operation_variant_detail

// The per-model variant of a setting, update or repair-work operation: the operation
// plus the choice of the built-in record that serves the mower's type, overlaid by the
// family's catalogue. Every variant class is this template over its operation, its
// family and its registry id, whose line in the family's rule table says which record
// serves which type; so a variant is data, not a class of its own. An operation that
// needs the type (SetAlmType) is told it after the record is applied.
template <class Operation, class Family, int ObjectId>
class Operation_Variant : public Operation
{
public:
    using Record = typename Family::Record;
    static constexpr int kObjectId = ObjectId;

    template <typename... Args>
    explicit Operation_Variant(Args &&...args)
        : Operation(std::forward<Args>(args)...)
    {
    }
    ~Operation_Variant() override = default;

    void SelectVariant(typename Family::Selection selection) override
    {
        const E_ALM_Type type = Family::TypeOf(selection);
        const auto *rule = findVariantRule(Family::Rules(), ObjectId);
        const Record *builtIn = rule ? rule->RecordFor(type) : nullptr;
        // A fresh copy each time, so an earlier model's overlay never lingers.
        m_variantRecord = builtIn ? *builtIn : Family::EmptyRecord();
        if (builtIn)
            Family::Overlay(type, rule->catalogueId, &m_variantRecord);
        this->ApplyRecord(&m_variantRecord);
        if constexpr (operation_variant_detail::TakesAlmType<Operation>::value)
            this->SetAlmType(type);
    }

    const Record &VariantRecord() const { return m_variantRecord; }

private:
    Record m_variantRecord = Family::EmptyRecord();
};
