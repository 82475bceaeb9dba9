#include <QListWidget>
#include <QListWidgetItem>

#include "overlap/multi_spc.h"
#include "views/searched_spacing.h"

namespace olpra {

namespace {

// The list row the views show: the selected one, -1 when none is.
int Selected_Row(const QListWidget* List) {
    if (List == nullptr) {
        return -1;
    }
    const QListWidgetItem* Item = List->currentItem();
    return Item != nullptr && Item->isSelected() ? List->row(Item) : -1;
}

} // namespace

void Multi_Spc::Densogram() {
    Show_Searched_Densogram(State_, Search, Selected_Row(Lst_Stats), Services_);
}

void Multi_Spc::Histogram() {
    Show_Searched_Histogram(State_, Search, Selected_Row(Lst_Stats), Services_);
}

} // namespace olpra
