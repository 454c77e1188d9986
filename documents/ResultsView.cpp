#include "documents/ResultsView.hpp"

namespace {

// The list a listing request fills.
class ResultsViewList : public vm::platform::DocumentHint {
public:
    explicit ResultsViewList(std::vector<CResultsView*>& views) : views_(views) {}
    void add(CResultsView* view) const { views_.push_back(view); }

private:
    std::vector<CResultsView*>& views_;
};

}  // namespace

void CResultsView::OnUpdate(vm::platform::Document& document, vm::platform::DocumentObserver* sender,
                            long hint, const vm::platform::DocumentHint* object) {
    if (hint == hintListViews) {
        if (const auto* list = dynamic_cast<const ResultsViewList*>(object))
            list->add(this);
        return;
    }
    OnViewUpdate(document, sender, hint, object);
}

std::vector<CResultsView*> listResultsViews(vm::platform::Document& document) {
    std::vector<CResultsView*> views;
    const ResultsViewList list(views);
    document.UpdateAllViews(nullptr, CResultsView::hintListViews, &list);
    return views;
}
