// Prints the reference of the scene format's components: every component type the library
// registers that a scene or template can name, with its fields, their types and defaults, taken
// from the type registry. Writes the page to the file given, or to standard output.
//
// usage: hull-components-reference [PAGE.md]

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/base/reflect/Type.h"
#include "hull/engine/scene/Component.h"
#include "hull/engine/scene/GameObject.h"

namespace {

using hull::Type;

// A type name as the registry spells it, parsed into its head and template arguments.
struct TypeName {
  // Text before the first bracket or comma with trailing spaces trimmed; spaces inside it stay, so
  // "unsigned int" is one head.
  std::string head;
  // Arguments in written order, empty for a plain name. A number counts as a name too, so the size
  // of a glm vector arrives as a head such as "3".
  std::vector<TypeName> arguments;
};

// Recursive descent over one name: each call reads a head, then calls itself for every argument
// between angle brackets. The shared position at tells the caller where the nested name stopped.
// "std.vector<int, std.allocator<int>>" gives the head "std.vector" with two arguments, the second
// holding an "int" of its own.
TypeName Parse(std::string_view text, size_t& at) {
  TypeName name;
  while (at < text.size() && text[at] == ' ') ++at;
  while (at < text.size() && text[at] != '<' && text[at] != ',' && text[at] != '>') name.head += text[at++];
  while (!name.head.empty() && name.head.back() == ' ') name.head.pop_back();
  if (at < text.size() && text[at] == '<') {
    ++at;
    for (;;) {
      name.arguments.push_back(Parse(text, at));
      while (at < text.size() && text[at] == ' ') ++at;
      if (at >= text.size() || text[at] == '>') break;
      ++at;  // the comma
    }
    // With an unclosed list this steps one past the end of the text, so code that reads after it
    // must keep testing the position against the size first.
    ++at;  // the closing bracket
    while (at < text.size() && text[at] == ' ') ++at;
  }
  return name;
}

// A field's type in the words of the scene format, the same whatever standard library spelt it.
std::string Render(const TypeName& name) {
  const auto& a = name.arguments;
  // The prefix is 12 characters long, so "std.__cxx11.basic_string" becomes "std.basic_string" and
  // matches the tests below.
  const std::string head = name.head.starts_with("std.__cxx11.") ? "std." + name.head.substr(12) : name.head;
  if (head == "std.basic_string") return "text";
  // Only the element type is rendered; the allocator argument would say nothing to a scene's
  // writer.
  if (head == "std.vector" && !a.empty()) return "list of " + Render(a[0]);
  if (head == "std.shared_ptr" && !a.empty()) return "reference to " + Render(a[0]);
  if (head == "std.weak_ptr" && !a.empty()) return "reference to " + Render(a[0]);
  if (head == "std.optional" && !a.empty()) return Render(a[0]) + " or null";
  // The first argument is the size and the second the element type: 3 and float give "Vector3", 2
  // and int give "Vector2Int", 4 and double give "Vector4 of double". Further arguments are
  // ignored.
  if (head == "glm.vec" && a.size() >= 2) {
    return "Vector" + a[0].head + (a[1].head == "float" ? "" : a[1].head == "int" ? "Int" : " of " + a[1].head);
  }
  if (head == "int") return "int32";
  if (head == "unsigned int") return "uint32";
  // Platforms differ in which of the two spells a 64-bit integer, and the page must read the same
  // on them.
  if (head == "long" || head == "long long") return "int64";
  // Names without a wording of their own keep the registry's spelling, but their arguments are
  // still rendered, so a known type nested in them gets its scene format words.
  std::string out = head;
  if (!a.empty()) {
    out += "<";
    for (size_t i = 0; i < a.size(); ++i) out += (i ? ", " : "") + Render(a[i]);
    out += ">";
  }
  return out;
}

std::string TypeText(const Type* type) {
  if (!type) return "?";
  // Parse moves the position by reference, so it needs a variable even though nobody reads it
  // afterwards.
  size_t at = 0;
  return Render(Parse(type->FullName(), at));
}

// The field's value on a new component, as the scene format writes it; "" when it has none to show.
std::string DefaultText(const hull::FieldInfo& field, const hull::Object& object, const Type& type) {
  // A field with no JSON writer has nothing to print, and one that reports references is left
  // blank, as the page's introduction promises.
  if (!field.WriteJson || field.GetReferences) return "";
  try {
    hull::Json out;
    field.WriteJson(type.Adjust(object), out);
    std::string text = out.dump();
    // The limit counts the bytes of the JSON text before bars are escaped, quotes included: a
    // plain string of 46 characters makes 48 and is shown, one of 47 is not.
    if (text.size() > 48) return "";
    return text;
  } catch (const std::exception&) {
    // One field whose value can't be written leaves its cell blank instead of ending the whole
    // page.
    return "";
  }
}

// A bare bar would end the Markdown table cell, even inside backquotes, and shift the rest of the
// row.
std::string Escaped(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '|')
      out += "\\|";
    else
      out += c;
  }
  return out;
}

std::string Page() {
  const Type& component = Type::Of<hull::engine::Component>();
  std::vector<const Type*> types;
  for (const Type* type : Type::All()) {
    if (type->IsAssignableTo(component) && type->CanCreate() && type != &Type::Of<hull::engine::Transform>()) {
      types.push_back(type);
    }
  }
  // Sorting by name keeps the page independent of the order in which the registry lists its types;
  // otherwise the comparison with the library could fail without a real change.
  std::sort(types.begin(), types.end(), [](const Type* a, const Type* b) { return a->FullName() < b->FullName(); });

  std::ostringstream page;
  page << "# Scene components\n\n"
          "Generated from the type registry by `hull-components-reference` (`tests/install/ComponentsReference.cpp`);\n"
          "a test compares this page with the library, so edit the registrations, not the page, and write it\n"
          "again with `build/debug/bin/hull-components-reference docs/formats/components.md`.\n\n"
          "Each component type below can be named in a scene or object template (`docs/formats/assets.md`):\n"
          "`{\"type\": \"engine.Image\", \"fields\": {\"PreserveAspect\": true}}`. Its fields are those listed under "
          "it\n"
          "and those of the bases it names; a field left out keeps the default shown (none is shown for\n"
          "references and long values). Values are written as the table of `docs/formats/assets.md` says: a\n"
          "reference is `{\"asset\": ...}` or `{\"object\": ...}`, an enumeration its number or one of the names "
          "listed.\n"
          "Game code registers its own components the same way (`HULL_REGISTER_TYPE`).\n";
  // Filled while the components are written, in the order their fields turn up, and printed as one
  // table at the end.
  std::vector<const Type*> enums;
  for (const Type* type : types) {
    page << "\n## " << type->FullName() << "\n\n";
    std::vector<std::string> bases;
    for (const Type* base : type->DeclaredBases()) bases.push_back("`" + base->FullName() + "`");
    if (!bases.empty()) {
      page << "Derives from ";
      for (size_t i = 0; i < bases.size(); ++i) page << (i ? ", " : "") << bases[i];
      page << ".\n\n";
    }
    // Stays null when the constructor throws; the fields are then still listed, with blank
    // defaults.
    std::shared_ptr<hull::Object> instance;
    try {
      instance = type->CreateInstance();
    } catch (const std::exception&) {
    }
    std::vector<const hull::FieldInfo*> own;
    for (const hull::FieldInfo* field : type->Fields()) {
      // Inherited fields are left to the bases named above. This also means that the type handed
      // to DefaultText is the one that declares the field.
      if (field->DeclaringType == type) own.push_back(field);
    }
    if (own.empty()) {
      page << "No fields of its own.\n";
      continue;
    }
    page << "| field | type | default |\n|---|---|---|\n";
    for (const hull::FieldInfo* field : own) {
      const std::string value = instance ? DefaultText(*field, *instance, *type) : "";
      page << "| `" << field->Name << "` | " << Escaped(TypeText(field->ValueType)) << " | "
           << (value.empty() ? "" : "`" + Escaped(value) + "`") << " |\n";
      // An enumeration used by several fields is listed once, and one without named values is left
      // out.
      if (field->ValueType && field->ValueType->IsEnum() && !field->ValueType->EnumValues().empty() &&
          std::find(enums.begin(), enums.end(), field->ValueType) == enums.end()) {
        enums.push_back(field->ValueType);
      }
    }
  }
  if (!enums.empty()) {
    std::sort(enums.begin(), enums.end(), [](const Type* a, const Type* b) { return a->FullName() < b->FullName(); });
    page << "\n## Enumerations\n\n| enumeration | values |\n|---|---|\n";
    for (const Type* type : enums) {
      page << "| " << type->FullName() << " | ";
      bool first = true;
      for (const auto& value : type->EnumValues()) {
        page << (first ? "" : ", ") << "`" << value.Name << "` " << value.Value;
        first = false;
      }
      page << " |\n";
    }
  }
  return page.str();
}

}  // namespace

int main(int argc, char** argv) {
  // The page is complete before the output file is opened, so an exception while building it
  // leaves an existing page untouched.
  const std::string page = Page();
  if (argc < 2) {
    std::fwrite(page.data(), 1, page.size(), stdout);
    return 0;
  }
  // Binary mode keeps line ends as plain newlines on every platform, so the written bytes match
  // the string.
  std::ofstream out(argv[1], std::ios::binary);
  out << page;
  // A path that can't be opened leaves the stream failed, the write does nothing and the exit code
  // is 1.
  return out ? 0 : 1;
}
