#pragma once
// Event<Args...>: an ordered list of handlers called synchronously, in subscription order.
//
// Subscribe returns a move-only Subscription token that unsubscribes when it is destroyed,
// so a handler owned by a component ends with it. Subscribing or unsubscribing during a
// dispatch is safe: a handler removed during a dispatch is not called afterwards, a handler
// added during a dispatch is first called by the next dispatch. Removed slots are compacted
// when the outermost dispatch returns. The event may even be destroyed by one of its
// handlers; the dispatch then stops after that handler.
// Dispatching allocates nothing; subscribing may.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace Crashmoor {

namespace detail {
struct EventCoreBase {
    virtual ~EventCoreBase() = default;
    virtual void Remove(uint32_t id) = 0;
};
} // namespace detail

class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCoreBase> core, uint32_t id) : _core(std::move(core)), _id(id) {}
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept : _core(std::move(other._core)), _id(other._id) { other._id = 0; }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _core = std::move(other._core);
            _id = other._id;
            other._id = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Unsubscribes now (does nothing if already done or the event is gone).
    void Reset() {
        if (_id != 0) {
            if (auto core = _core.lock()) core->Remove(_id);
            _id = 0;
        }
        _core.reset();
    }
    bool Active() const { return _id != 0 && !_core.expired(); }
    uint32_t Id() const { return _id; }

private:
    std::weak_ptr<detail::EventCoreBase> _core;
    uint32_t _id = 0;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _core(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a handler; it stays until the returned token is reset or destroyed.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        return Subscription(_core, Add(std::move(handler)));
    }

    // Adds a handler that stays until Remove(id) or Clear(); returns its id (never 0).
    uint32_t Add(Handler handler) {
        uint32_t id = _core->nextId++;
        if (id == 0) id = _core->nextId++;
        _core->slots.push_back(Slot{id, std::move(handler), true});
        return id;
    }
    void Remove(uint32_t id) { _core->Remove(id); }
    void Clear() {
        for (auto& slot : _core->slots) slot.alive = false;
        _core->needsCompaction = true;
        _core->CompactIfIdle();
    }

    size_t Count() const {
        size_t n = 0;
        for (const auto& slot : _core->slots) n += slot.alive ? 1 : 0;
        return n;
    }
    bool HasSubscribers() const { return Count() > 0; }

    void Invoke(Args... args) const {
        std::shared_ptr<Core> core = _core; // keeps the list alive if a handler destroys this event
        const size_t count = core->slots.size();
        ++core->depth;
        for (size_t i = 0; i < count; ++i) {
            Slot& slot = core->slots[i];
            if (slot.alive) slot.handler(args...);
            if (core.use_count() == 1) break; // the event itself was destroyed by a handler
        }
        --core->depth;
        core->CompactIfIdle();
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Slot {
        uint32_t id;
        Handler handler;
        bool alive;
    };
    struct Core final : detail::EventCoreBase {
        std::deque<Slot> slots; // a deque keeps handlers in place while new ones are appended
        uint32_t nextId = 1;
        int depth = 0;
        bool needsCompaction = false;

        void Remove(uint32_t id) override {
            for (auto& slot : slots) {
                if (slot.id == id && slot.alive) {
                    slot.alive = false;
                    needsCompaction = true;
                    break;
                }
            }
            CompactIfIdle();
        }
        void CompactIfIdle() {
            if (depth != 0 || !needsCompaction) return;
            std::erase_if(slots, [](const Slot& s) { return !s.alive; });
            needsCompaction = false;
        }
    };
    std::shared_ptr<Core> _core;
};

} // namespace Crashmoor
