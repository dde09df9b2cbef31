/*
 * Turns the words of a script line into values, writes and operation calls on the running game. A
 * parsed chain is walked from its root one step at a time, each step taking the previous Cursor
 * and returning the next. A Cursor carries the value found, its declared type if known, and a
 * write function if it can be assigned; nested writes call the parent's write, so a change travels
 * back to the field that owns it. Errors are either malformed or failed, and overload choice
 * depends on that difference.
 */
#include "engine/console/ExpressionEvaluator.h"

#include <vector>

#include "engine/console/ConsoleRegistry.h"
#include "engine/console/ScriptError.h"
#include "engine/console/ValueConverter.h"
#include "engine/platform/GameHost.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace engine {
namespace {
using Cursor = ExpressionEvaluator::Cursor;

// A function-local static is built on first use, so hooks registered by namespace-scope constants
// in other files find it ready whatever the initialisation order.
std::vector<ExpressionEvaluator::MemberHook>& memberHooks() {
    static std::vector<ExpressionEvaluator::MemberHook> hooks;
    return hooks;
}

std::string memberList(const ClassInfo& cls) {
    std::string out;
    for (const ClassInfo* c = &cls; c; c = c->base())
        for (const auto& f : c->fields) out += (out.empty() ? "" : ", ") + f.name;
    return out;
}

std::string signature(const OperationInfo& op) {
    std::string s = op.name + "(";
    for (size_t i = 0; i < op.params.size(); ++i) s += (i ? ", " : "") + op.params[i].name();
    return s + ")";
}

// Null for plain values as well as for null references; callers must tell the two apart themselves
// to report the right error.
const ClassInfo* classOf(const Value& v) {
    if (v.kind() == ValueKind::Asset && v.asAsset()) return v.asAsset()->classInfo();
    if (Object* o = v.asObject()) return o->classInfo();
    return nullptr;
}

}  // namespace

// Shared by `Class` roots and `:Class` steps. It throws instead of returning null, so callers can
// use the reference directly.
const ClassInfo& ExpressionEvaluator::componentClass(const std::string& name) {
    const ClassInfo* cls = Registry::find(name);
    if (!cls) throw ScriptError::malformed("no class is registered as '" + name + "'");
    if (cls->isStaticClass) throw ScriptError::malformed(name + " is a static class: it has no components");
    if (!cls->isA(Registry::of<Component>())) throw ScriptError::malformed(name + " is not a component class");
    return *cls;
}

namespace {
// A whole number becomes an int only within the int32 range, because casting a larger double would
// be undefined: 2147483647 turns into an int, 2147483648 keeps its double.
Value literalNumber(const Token& t) {
    if (t.integral && t.number >= -2147483648.0 && t.number <= 2147483647.0) return Value(static_cast<int32_t>(t.number));
    return Value(t.number);
}

int vectorSize(ValueKind k) {
    switch (k) {
        case ValueKind::Vector2: return 2;
        case ValueKind::Vector3: return 3;
        case ValueKind::Color: return 4;
        default: return 0;
    }
}

// Needs two to four numbers: any size but 2 or 3 is read as a Color, down to n[3].
Value vectorOf(const std::vector<float>& n) {
    switch (n.size()) {
        case 2: return Vector2{n[0], n[1]};
        case 3: return Vector3{n[0], n[1], n[2]};
        default: return Color{n[0], n[1], n[2], n[3]};
    }
}

// The x, y, z (or r, g, b, a) of a vector value, and the vector with one of them replaced.
int componentIndex(ValueKind k, const std::string& name) {
    // Names belong to their kind, so `x` on a Color gives -1, as does any name on a value that is
    // not a vector.
    static const char* const xyz[] = {"x", "y", "z"};
    static const char* const rgba[] = {"r", "g", "b", "a"};
    int n = vectorSize(k);
    for (int i = 0; i < n; ++i)
        if (name == (k == ValueKind::Color ? rgba[i] : xyz[i])) return i;
    return -1;
}
std::vector<float> numbersOf(const Value& v) {
    switch (v.kind()) {
        case ValueKind::Vector2: return {v.asVector2().x, v.asVector2().y};
        case ValueKind::Vector3: return {v.asVector3().x, v.asVector3().y, v.asVector3().z};
        case ValueKind::Color: return {v.asColor().r, v.asColor().g, v.asColor().b, v.asColor().a};
        default: return {};
    }
}

// Active scene first, then the persistent one. This order is what the i of `Class[i]` counts
// through, so changing it changes which component a script picks.
std::vector<Component*> componentsOf(const ClassInfo& cls) {
    Runtime& rt = Runtime::current();
    std::vector<Component*> all = rt.scene().findComponents(cls, true);
    std::vector<Component*> more = rt.persistentScene().findComponents(cls, true);
    all.insert(all.end(), more.begin(), more.end());
    return all;
}
}  // namespace

bool ExpressionEvaluator::addMemberHook(MemberHook hook) {
    memberHooks().push_back(std::move(hook));
    return true;
}

// Literals are tried first, then registered expression words, then promised but missing ones, and
// last references. A class sharing its name with an expression word is therefore hidden by it.
Operand ExpressionEvaluator::operand(TokenStream& in) {
    const Token& t = in.next("a value");
    Operand op;
    op.text = t.shown();
    op.literal = true;
    if (t.kind == TokenKind::Number) {
        std::vector<float> numbers{static_cast<float>(t.number)};
        // Takes up to four numbers in a row: `1 2 3` is a Vector3, while a fifth number stays in
        // the stream for the caller. A lone number keeps its int or floating kind through
        // literalNumber.
        while (numbers.size() < 4 && in.peek() && in.peek()->kind == TokenKind::Number) {
            const Token& more = in.next("a number");
            numbers.push_back(static_cast<float>(more.number));
            op.text += " " + more.text;
        }
        op.value = numbers.size() == 1 ? literalNumber(t) : vectorOf(numbers);
        return op;
    }
    if (t.kind == TokenKind::String) {
        op.value = t.text;
        return op;
    }
    if (t.text == "true" || t.text == "false") {
        op.value = t.text == "true";
        return op;
    }
    if (t.text == "null") return op;
    op.literal = false;
    if (const auto* expr = ConsoleRegistry::expression(t.text)) {
        Operand r = (*expr)(*this, in);
        // An expression may supply its own text; the bare word fills in only when it did not.
        if (r.text.empty()) r.text = t.text;
        return r;
    }
    if (const char* missing = ConsoleRegistry::missingSubsystem(t.text))
        throw ScriptError::malformed("'" + t.text + "' is not available: this build has no " + missing + " yet");
    Chain chain = Chain::parse(t.text);
    Cursor c = walk(chain, chain.steps.size());
    op.value = finalValue(chain, c);
    // Enum values are held as ints, so the names must travel along for a comparison with a string
    // to work.
    if (c.typed && c.type.kind == ValueKind::Int) op.enumNames = c.type.enumNames;
    return op;
}

Value ExpressionEvaluator::resolve(const Chain& chain) { return finalValue(chain, walk(chain, chain.steps.size())); }

// Rejects chains that stop halfway: a static class alone, or a hook's untyped member cursor such
// as `REF.param` with no name after it.
Value ExpressionEvaluator::finalValue(const Chain& chain, const Cursor& c) {
    if (c.staticClass)
        throw ScriptError::malformed(chain.text() + " is a static class: name one of its operations");
    if (c.members && !c.typed) throw ScriptError::malformed(chain.text() + " needs a member name after it");
    return c.value;
}

// A component stands for the object it sits on. A null reference is a failure, while a value of
// another kind is a malformed script.
GameObject* ExpressionEvaluator::objectOf(const Chain& chain) {
    Value v = resolve(chain);
    Object* o = v.asObject();
    if (v.kind() == ValueKind::Object && !o) throw ScriptError::failed(chain.text() + " is null");
    if (auto* go = dynamic_cast<GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
    throw ScriptError::malformed(chain.text() + " is " + Operand::kindOf(v) + ", not an object or a component");
}

// Follows only the first `steps` steps, which lets call() stop at the owner of the operation. The
// cursor's text is updated after each step, so an error in the next one can quote the part that
// did resolve.
ExpressionEvaluator::Cursor ExpressionEvaluator::walk(const Chain& chain, size_t steps) {
    Cursor c = root(chain);
    for (size_t i = 0; i < steps; ++i) {
        const ChainStep& s = chain.steps[i];
        if (s.kind == ChainStep::Kind::Member) c = member(c, s);
        else if (s.kind == ChainStep::Kind::Index) c = index(c, s);
        else c = component(c, s);
        c.text = s.text;
    }
    return c;
}

ExpressionEvaluator::Cursor ExpressionEvaluator::root(const Chain& chain) {
    Runtime& rt = host_.runtime();
    Cursor c;
    c.text = chain.rootText;
    if (chain.root == Chain::Root::Object) {
        GameObject* go = nullptr;
        std::string path;
        for (const auto& p : chain.path) path += (path.empty() ? "" : "/") + p;
        // A single name and a path use different searches. In both, an object in the active scene
        // wins over one in the persistent scene.
        if (chain.path.size() == 1) {
            go = rt.scene().findAny(path);
            if (!go) go = rt.persistentScene().findAny(path);
            if (!go) throw ScriptError::malformed("no object named '" + path + "' in the loaded scenes");
        } else {
            go = rt.scene().findByPath(path);
            if (!go) go = rt.persistentScene().findByPath(path);
            if (!go) throw ScriptError::malformed("no object at the path '" + path + "' in the loaded scenes");
        }
        c.value = Value(static_cast<const Object*>(go));
        return c;
    }
    const std::string& name = chain.path.front();
    const ClassInfo* cls = Registry::find(name);
    if (!cls) throw ScriptError::malformed("unknown name '" + name + "': no expression or class is called that");
    if (cls->isStaticClass) {
        if (chain.classIndex) throw ScriptError::malformed(name + " is a static class: it has no instances to index");
        c.staticClass = cls;
        return c;
    }
    std::vector<Component*> found = componentsOf(componentClass(name));
    if (chain.classIndex) {
        // Indexes count from 0, so with two components `Class[2]` is refused; the cast makes a
        // negative index huge and thus refused too.
        if (static_cast<size_t>(*chain.classIndex) >= found.size())
            throw ScriptError::malformed(chain.rootText + ": the loaded scenes hold " + std::to_string(found.size()) +
                                         " components of class " + name);
        c.value = Value(static_cast<const Object*>(found[static_cast<size_t>(*chain.classIndex)]));
        return c;
    }
    if (found.empty()) throw ScriptError::malformed("no component of class " + name + " in the loaded scenes");
    // Several matches are an error instead of a silent pick of the first, so a script does not
    // change meaning when another component appears.
    if (found.size() > 1)
        throw ScriptError::malformed(std::to_string(found.size()) + " components of class " + name +
                                     " in the loaded scenes: write " + name + "[i] to pick one (from 0)");
    c.value = Value(static_cast<const Object*>(found.front()));
    return c;
}

// A field without setStatic yields an empty write, which assign() reports as read-only.
ExpressionEvaluator::Cursor ExpressionEvaluator::staticField(const FieldInfo& field) {
    Cursor c;
    c.value = field.getStatic();
    c.type = field.type;
    c.typed = true;
    c.write = field.setStatic;
    return c;
}

// The order of the checks decides what a name means. A hook's member function takes over entirely;
// then come static classes, arrays and vector components, none of which need an instance's class.
// Only after the null check are declared fields looked up, then hooks, then `child`. A declared
// field therefore hides a hook or `child` of the same name.
ExpressionEvaluator::Cursor ExpressionEvaluator::member(const Cursor& at, const ChainStep& step) {
    const std::string& name = step.name;
    if (at.members) return at.members(name, step.text);
    if (at.staticClass) {
        if (const FieldInfo* field = at.staticClass->findField(name); field && field->isStatic()) return staticField(*field);
        for (const OperationInfo* op : at.staticClass->findOperations(name))
            if (op->isStatic && op->params.empty()) {
                Cursor c;
                try {
                    // Reading such a name runs the operation, once per walk, with whatever side
                    // effects it has. Overloads with parameters are passed over.
                    c.value = op->invoke(nullptr, {});
                } catch (const std::exception& e) {
                    throw ScriptError::failed(step.text + " threw: " + e.what());
                }
                return c;
            }
        throw ScriptError::malformed(at.staticClass->name + " has no field or static operation '" + name +
                                     "' without parameters to read");
    }
    const Value& v = at.value;
    Cursor c;
    if (v.kind() == ValueKind::Array) {
        if (name != "length") throw ScriptError::malformed(at.text + " is an array: it has [i] and length");
        c.value = static_cast<int32_t>(v.asArray().size());
        return c;
    }
    if (int i = componentIndex(v.kind(), name); i >= 0) {
        c.value = numbersOf(v)[static_cast<size_t>(i)];
        c.type = TypeDesc(ValueKind::Float);
        c.typed = true;
        if (at.write) {
            auto parentWrite = at.write;
            Value parent = v;
            // Vectors are values, so one component is written by rebuilding the whole and passing
            // it to the parent's write. With (1, 2, 3) read during the walk, setting y to 5 writes
            // (1, 5, 3); x and z are those of the walk, not of the moment of writing.
            c.write = [parentWrite, parent, i](const Value& x) {
                std::vector<float> n = numbersOf(parent);
                n[static_cast<size_t>(i)] = x.asFloat();
                parentWrite(vectorOf(n));
            };
        }
        return c;
    }
    // Must come before classOf, which also gives null for null references and would turn this
    // failure into a malformed "has no members" error.
    if (v.isNull() && (v.kind() == ValueKind::Null || v.kind() == ValueKind::Object || v.kind() == ValueKind::Asset))
        throw ScriptError::failed(at.text + " is null");
    const ClassInfo* cls = classOf(v);
    if (!cls)
        throw ScriptError::malformed(at.text + " is " + Operand::kindOf(v) + " (" + Operand::describe(v) +
                                     "): it has no members");
    Object* owner = v.kind() == ValueKind::Asset ? v.asAsset().get() : v.asObject();
    const FieldInfo* field = cls->findField(name);
    if (!field) {
        // The first hook to return true settles the member, having filled `c` itself.
        for (const auto& hook : memberHooks())
            if (hook(*owner, name, c)) return c;
        auto* go = dynamic_cast<GameObject*>(owner);
        if (go && name == "child") {
            std::vector<Value> kids;
            for (Transform* t : go->transform()->children()) kids.emplace_back(static_cast<const Object*>(t->gameObject()));
            // Built anew on each read, with neither type nor write, so children can be indexed but
            // not assigned.
            c.value = Value(std::move(kids));
            return c;
        }
        // Unlike on a static class, an instance's operation is not run by reading its name.
        if (!cls->findOperations(name).empty())
            throw ScriptError::malformed(cls->name + "." + name + " is an operation: use call");
        throw ScriptError::malformed(cls->name + " has no member '" + name + "' (members: " + memberList(*cls) + ")");
    }
    if (field->isStatic()) return staticField(*field);
    c.value = field->get(*owner);
    c.type = field->type;
    c.typed = true;
    if (field->set) {
        if (v.kind() == ValueKind::Asset) {
            // The captured shared_ptr keeps the asset alive until the write.
            std::shared_ptr<Asset> asset = v.asAsset();
            c.write = [asset, field](const Value& x) { field->set(*asset, x); };
        } else {
            // Captures the handle, not the pointer: assign() evaluates the new value between the
            // walk and the write, and the object may be gone by then.
            ObjectHandle h = v.asHandle();
            std::string text = at.text;
            c.write = [h, field, text](const Value& x) {
                Object* o = ObjectTable::get(h);
                if (!o) throw ScriptError::failed(text + " is gone");
                field->set(*o, x);
            };
        }
    }
    return c;
}

ExpressionEvaluator::Cursor ExpressionEvaluator::index(const Cursor& at, const ChainStep& step) {
    if (at.value.kind() != ValueKind::Array)
        throw ScriptError::malformed(at.text + " is " + Operand::kindOf(at.value) + ", not an array");
    const auto& items = at.value.asArray();
    // A negative index becomes a huge size_t and fails the range check below.
    size_t i = static_cast<size_t>(step.index);
    if (i >= items.size())
        throw ScriptError::failed(step.text + ": " + at.text + " has " + std::to_string(items.size()) + " elements");
    Cursor c;
    c.value = items[i];
    // An array has one element type for all its items, while a record has a type for each
    // position. Without either, the item stays untyped.
    if (at.typed && at.type.element) {
        c.type = *at.type.element;
        c.typed = true;
    } else if (at.typed && at.type.isRecord() && i < at.type.members.size()) {
        c.type = at.type.members[i].second;
        c.typed = true;
    }
    if (at.write) {
        auto parentWrite = at.write;
        std::vector<Value> all = items;
        // Writes the whole array back with one item replaced. Writes nest: setting
        // `REF.points[1].x` rebuilds the vector, then the array, then sets the field. The lambda
        // is mutable because it edits its own copy.
        c.write = [parentWrite, all, i](const Value& x) mutable {
            all[i] = x;
            parentWrite(Value(all));
        };
    }
    return c;
}

// Works from an object or from any component on it, which leads to its siblings. The result has no
// write, so a component reference cannot be assigned.
ExpressionEvaluator::Cursor ExpressionEvaluator::component(const Cursor& at, const ChainStep& step) {
    const ClassInfo& cls = componentClass(step.name);
    Object* o = at.value.asObject();
    if (at.value.kind() == ValueKind::Object && !o) throw ScriptError::failed(at.text + " is null");
    GameObject* go = dynamic_cast<GameObject*>(o);
    if (auto* comp = dynamic_cast<Component*>(o)) go = comp->gameObject();
    if (!go) throw ScriptError::malformed(at.text + " is " + Operand::kindOf(at.value) + ", not an object or a component");
    Component* found = go->getComponent(cls);
    if (!found) throw ScriptError::malformed(at.text + " (" + go->path() + ") has no " + cls.name + " component");
    Cursor c;
    c.value = Value(static_cast<const Object*>(found));
    return c;
}

// Reads one value for a known type, consuming only the tokens that type needs. This differs from
// operand(), which has no type to guide it, and it is what lets several arguments stand side by
// side on a line.
Value ExpressionEvaluator::valueFor(const TypeDesc& type, TokenStream& in, const std::string& what) {
    const Token* t = in.peek();
    if (!t) throw ScriptError::malformed("expected " + what + " (" + type.name() + ") at the end of the line");
    Value raw;
    std::string written = t->shown();
    if (int n = vectorSize(type.kind); n > 0 && t->kind == TokenKind::Number) {
        std::vector<float> numbers;
        // Takes exactly as many numbers as the type has components, so a Vector2 followed by an
        // int reads `1 2 3` as (1, 2) and leaves 3.
        for (int i = 0; i < n; ++i) numbers.push_back(static_cast<float>(in.number(what + " (" + type.name() + ")")));
        raw = vectorOf(numbers);
    } else if (t->kind == TokenKind::Word && Chain::isIdentifier(t->text) &&
               ((type.kind == ValueKind::Int && !type.enumNames.empty()) || type.kind == ValueKind::Asset) &&
               t->text != "null" && !ConsoleRegistry::expression(t->text)) {
        raw = in.next(what).text;  // an enum value or an asset, by name
    } else if (t->kind == TokenKind::Number) {
        // Takes a single number instead of calling operand(), which would merge the `1 2` meant
        // for two int parameters into one Vector2.
        raw = literalNumber(in.next(what));
    } else {
        raw = operand(in).value;
    }
    Value out;
    std::string why;
    if (!ValueConverter::convert(raw, type, out, why)) throw ScriptError::malformed(what + ": " + why);
    return out;
}

// The target is walked before the value is read, since its type decides how the tokens are read.
// Nothing is written until the value has converted and the line has ended, so a malformed line
// changes nothing through this write.
void ExpressionEvaluator::assign(const Chain& chain, TokenStream& in) {
    if (chain.steps.empty()) throw ScriptError::malformed("set needs REF.member, not just " + chain.text());
    Cursor c = walk(chain, chain.steps.size());
    if (!c.write) throw ScriptError::malformed(chain.text() + " is read-only");
    // Some writable cursors have no type, such as an animator parameter from its hook; these
    // convert against a default TypeDesc.
    TypeDesc type = c.typed ? c.type : TypeDesc();
    Value v = valueFor(type, in, "the value for " + chain.text());
    in.expectEnd();
    try {
        c.write(v);
    } catch (const ScriptError&) {
        // Passed on unwrapped so that it keeps its own status and message; the handler below would
        // turn it into a failure.
        throw;
    } catch (const std::exception& e) {
        throw ScriptError::failed("writing " + chain.text() + " threw: " + e.what());
    }
}

// The last step names the operation and is not walked, as member() would try to read it as a
// value.
Value ExpressionEvaluator::call(const Chain& chain, TokenStream& args) {
    if (chain.steps.empty() || chain.steps.back().kind != ChainStep::Kind::Member)
        throw ScriptError::malformed("call needs REF.operation, not " + chain.text());
    Cursor target = walk(chain, chain.steps.size() - 1);
    return invoke(target, chain.steps.back().name, chain.text(), args);
}

// Tries the overloads in the order findOperations gives them and runs the first whose parameters
// accept all the remaining tokens. It does not look for a better match further on, so that order
// matters when several would fit.
Value ExpressionEvaluator::invoke(const Cursor& target, const std::string& name, const std::string& text,
                                  TokenStream& args) {
    const ClassInfo* cls = target.staticClass ? target.staticClass : classOf(target.value);
    if (!cls) {
        if (target.value.isNull()) throw ScriptError::failed(target.text + " is null");
        throw ScriptError::malformed(target.text + " is " + Operand::kindOf(target.value) + ": it has no operations");
    }
    std::vector<const OperationInfo*> ops = cls->findOperations(name);
    if (ops.empty()) {
        std::string list;
        for (const ClassInfo* c = cls; c; c = c->base())
            for (const auto& op : c->operations) list += (list.empty() ? "" : ", ") + op.name;
        throw ScriptError::malformed(cls->name + " has no operation '" + name + "'" +
                                     (list.empty() ? "" : " (operations: " + list + ")"));
    }
    Object* self = target.value.kind() == ValueKind::Asset ? target.value.asAsset().get() : target.value.asObject();
    const size_t given = args.remaining();
    const std::string givenText = "given " + std::to_string(given) + " argument" + (given == 1 ? "" : "s");
    std::vector<std::string> problems;
    for (const OperationInfo* op : ops) {
        if (!op->isStatic && target.staticClass) {
            problems.push_back(signature(*op) + " needs an instance");
            continue;
        }
        // Each overload reads from its own copy of the stream, so a failed attempt consumes
        // nothing. Arguments are evaluated anew for each overload tried.
        TokenStream s = args;
        std::vector<Value> values;
        try {
            for (size_t i = 0; i < op->params.size(); ++i) {
                if (s.atEnd()) throw ScriptError::malformed(givenText);
                values.push_back(valueFor(op->params[i], s, "argument " + std::to_string(i + 1)));
            }
            // Leftover tokens also rule an overload out: two arguments do not match a
            // one-parameter operation.
            if (!s.atEnd()) throw ScriptError::malformed(givenText);
        } catch (const ScriptError& e) {
            // Only a malformed argument means "try the next overload". Any other status, such as a
            // null reference inside an argument, ends the call at once.
            if (e.status() != ScriptStatus::Malformed) throw;
            problems.push_back(signature(*op) + ": " + e.what());
            continue;
        }
        // The caller's stream advances only now that an overload is chosen.
        args = s;
        try {
            return op->invoke(self, values);
        } catch (const std::exception& e) {
            // Whatever the operation throws, even a ScriptError, is reported as a failure and does
            // not lead to another overload, since it may already have had effects.
            throw ScriptError::failed(text + " threw: " + e.what());
        }
    }
    // Reached only when no overload fitted; the message gives the reason for each one.
    std::string why;
    for (const auto& p : problems) why += (why.empty() ? "" : "; ") + p;
    throw ScriptError::malformed("cannot call " + cls->name + "." + name + ": " + why);
}

}  // namespace engine
