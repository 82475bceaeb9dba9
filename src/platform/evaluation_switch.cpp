#include "platform/evaluation_switch.h"

#include <QMdiSubWindow>

#include "platform/mdi_form.h"

namespace olpra::platform {

namespace {

Evaluation_Switch* Installed_Switch = nullptr;

} // namespace

Evaluation_Switch::Evaluation_Switch(Program_State& State) : State_(State) {
    Outer_ = Installed_Switch;
    Installed_Switch = this;
}

Evaluation_Switch::~Evaluation_Switch() {
    // Out of the chain of installed switches, wherever it stands in it.
    if (Installed_Switch == this) {
        Installed_Switch = Outer_;
        return;
    }
    for (Evaluation_Switch* S = Installed_Switch; S != nullptr; S = S->Outer_) {
        if (S->Outer_ == this) {
            S->Outer_ = Outer_;
            return;
        }
    }
}

Evaluation_Switch* Evaluation_Switch::Installed() {
    return Installed_Switch;
}

Evaluation_Switch* Evaluation_Switch::Of(const Program_State& State) {
    for (Evaluation_Switch* S = Installed_Switch; S != nullptr; S = S->Outer_) {
        if (&S->State_ == &State) {
            return S;
        }
    }
    return nullptr;
}

void Evaluation_Switch::Set_Main(Mdi_Main_Window* Main) {
    Main_ = Main;
    Enroll(Main);
}

void Evaluation_Switch::Main_Going(const Mdi_Main_Window* Main) {
    if (Main_ == Main) {
        Main_ = nullptr;
    }
}

void Evaluation_Switch::Enroll(QObject* Window) {
    if (Window == nullptr || Entries_.count(Window) != 0) {
        return;
    }
    Enroll(Window, Evaluation_Of(State_));
}

void Evaluation_Switch::Enroll(QObject* Window, Kept_Evaluation Own) {
    if (Window == nullptr) {
        return;
    }
    const auto Found = Entries_.find(Window);
    if (Found != Entries_.end()) {
        if (Found->second == In_Force_) {
            // In force: the shared state takes it, and what it held goes.
            Exchange_Evaluation(State_, Own);
        } else {
            Found->second->Kept = std::move(Own);
        }
        return;
    }
    auto Entry = std::make_shared<Evaluation_Entry>();
    Entry->Window = Window;
    Entry->Kept = std::move(Own);
    Entries_.emplace(Window, std::move(Entry));
    connect(Window, &QObject::destroyed, this, [this, Window] { Forget(Window); });
}

bool Evaluation_Switch::Enrolled(const QObject* Window) const {
    return Entries_.count(Window) != 0;
}

void Evaluation_Switch::Attach(QObject* Member, QObject* Owner) {
    if (Member == nullptr || Member == Owner) {
        return;
    }
    const bool Known = Attached_.count(Member) != 0 || Entries_.count(Member) != 0;
    Attached_[Member] = Owner;
    if (!Known) {
        connect(Member, &QObject::destroyed, this, [this, Member] { Forget(Member); });
    }
}

void Evaluation_Switch::Forget(const QObject* Window) {
    Entries_.erase(Window);
    Attached_.erase(Window);
}

std::shared_ptr<Evaluation_Entry> Evaluation_Switch::Entry_Of(QObject* Receiver) const {
    // A chain of owners is short; the bound only guards against a cycle of
    // attachments.
    QObject* O = Receiver;
    for (int Steps = 0; O != nullptr && Steps < 256; ++Steps) {
        if (const auto A = Attached_.find(O); A != Attached_.end() && !A->second.isNull()) {
            O = A->second.data();
            continue;
        }
        if (Main_ != nullptr && O == Main_) {
            // The main window's menus, tool bars and area serve its active
            // child.
            QObject* Child = Main_->Active_Child();
            if (Child != nullptr && Child != O) {
                O = Child;
                continue;
            }
        }
        if (const auto E = Entries_.find(O); E != Entries_.end()) {
            return E->second;
        }
        if (auto* Sub = qobject_cast<QMdiSubWindow*>(O)) {
            // A child window's frame belongs to the form it holds.
            QObject* Form = Sub->widget();
            if (Form != nullptr && (Entries_.count(Form) != 0 || Attached_.count(Form) != 0)) {
                O = Form;
                continue;
            }
        }
        O = O->parent();
    }
    return nullptr;
}

QObject* Evaluation_Switch::Owner_Of(QObject* Receiver) const {
    const std::shared_ptr<Evaluation_Entry> E = Entry_Of(Receiver);
    return E != nullptr ? const_cast<QObject*>(E->Window) : nullptr;
}

QObject* Evaluation_Switch::In_Force() const {
    return In_Force_ != nullptr ? const_cast<QObject*>(In_Force_->Window) : nullptr;
}

Kept_Evaluation Evaluation_Switch::Evaluation_Of_Window(const QObject* Window) const {
    const auto Found = Entries_.find(Window);
    if (Found == Entries_.end()) {
        return Evaluation_Of(State_);
    }
    return Found->second == In_Force_ ? Evaluation_Of(State_) : Found->second->Kept;
}

void Evaluation_Switch::Set_Between(Kept_Evaluation Between) {
    // While an evaluation is in force, the one of between events waits in
    // that evaluation's place.
    if (In_Force_ != nullptr) {
        In_Force_->Kept = std::move(Between);
    } else {
        Exchange_Evaluation(State_, Between);
    }
}

// ---------------------------------------------------------------------------
// Putting an evaluation in force

Evaluation_Switch::Scope::Scope(Evaluation_Switch* Switch, QObject* Receiver) {
    if (Switch == nullptr || Receiver == nullptr) {
        return;
    }
    std::shared_ptr<Evaluation_Entry> Entry = Switch->Entry_Of(Receiver);
    if (Entry == nullptr || Entry == Switch->In_Force_) {
        return;
    }
    Switch_ = Switch;
    Entry_ = std::move(Entry);
    Previous_ = Switch->In_Force_;
    // The evaluation in force goes back to its window, then the receiver's
    // comes in; what the shared state held meanwhile waits in its place.
    if (Previous_ != nullptr) {
        Exchange_Evaluation(Switch->State_, Previous_->Kept);
    }
    Exchange_Evaluation(Switch->State_, Entry_->Kept);
    Switch->In_Force_ = Entry_;
}

Evaluation_Switch::Scope::~Scope() {
    if (Switch_ == nullptr) {
        return;
    }
    Exchange_Evaluation(Switch_->State_, Entry_->Kept);
    if (Previous_ != nullptr) {
        Exchange_Evaluation(Switch_->State_, Previous_->Kept);
    }
    Switch_->In_Force_ = Previous_;
}

} // namespace olpra::platform
