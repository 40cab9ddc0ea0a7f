# The release history, read from NEWS for the AppStream metainfo and the Debian changelog, so
# that it is written once. NEWS holds the releases newest first, each as:
#
#   Pictoforge 1.40 (2026-12-14)
#   ----------------------------
#
#   A paragraph, over as many lines as it needs.
#
#   * An item of a list; a line that starts with two spaces
#     continues it.
#
# A line of "-" or "=" under a heading is only for the eye. The changelog keeps the lines as
# NEWS breaks them; the metainfo joins them into its paragraphs and items. The text is walked
# line by line as plain strings, never as a CMake list, so that semicolons and brackets in it
# stay what they are.

function(pf_xml_escape text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The date YYYY-MM-DD as a Debian changelog writes it: "Mon, 14 Dec 2026 00:00:00 +0000".
function(pf_rfc2822_date date out)
  string(REGEX MATCH "^([0-9]+)-0?([0-9]+)-0?([0-9]+)$" unused "${date}")
  set(year ${CMAKE_MATCH_1})
  set(month ${CMAKE_MATCH_2})
  set(day ${CMAKE_MATCH_3})
  # The weekday by Sakamoto's method: January and February count in the year before.
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR m "${month} - 1")
  list(GET offsets ${m} offset)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  list(GET months ${m} month_name)
  if(day LESS 10)
    set(day "0${day}")
  endif()
  set(${out} "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

# pf_read_news(FILE): reads FILE, whose newest release must be the project's version, and
# sets in the caller:
#   pf_news_appstream    the <release> elements for a metainfo's <releases>
#   pf_news_changelog    the history as the Debian changelog of the package "pictoforge",
#                        signed by PF_MAINTAINER
# A change to FILE configures the build again.
function(pf_read_news file)
  set(package pictoforge)
  set(maintainer "${PF_MAINTAINER}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(READ ${file} text)
  set(xml "")
  set(changelog "")
  set(newest "")
  set(footer "")
  set(open "")     # the block being read: "p", "li" or nothing
  set(in_list FALSE)
  set(in_release FALSE)
  set(content "")  # the open block's text, joined for the metainfo
  while(NOT text STREQUAL "")
    string(FIND "${text}" "\n" end)
    if(end EQUAL -1)
      set(line "${text}")
      set(text "")
    else()
      string(SUBSTRING "${text}" 0 ${end} line)
      math(EXPR end "${end} + 1")
      string(SUBSTRING "${text}" ${end} -1 text)
    endif()

    # A line that continues the open block.
    if(open AND line MATCHES "^  +(.*)$")
      string(APPEND content " ${CMAKE_MATCH_1}")
      if(open STREQUAL "li")
        string(APPEND changelog "    ${CMAKE_MATCH_1}\n")
      else()
        string(APPEND changelog "  ${CMAKE_MATCH_1}\n")
      endif()
      continue()
    endif()
    if(open STREQUAL "p" AND NOT line STREQUAL "" AND NOT line MATCHES "^(\\* |Pictoforge )")
      string(APPEND content " ${line}")
      string(APPEND changelog "  ${line}\n")
      continue()
    endif()

    # Anything else closes the open block.
    if(open)
      pf_xml_escape("${content}" content)
      if(open STREQUAL "li")
        string(APPEND xml "          <li>${content}</li>\n")
      else()
        string(APPEND xml "        <p>${content}</p>\n")
      endif()
      set(open "")
    endif()
    if(in_list AND NOT line MATCHES "^\\* " AND NOT line STREQUAL "")
      string(APPEND xml "        </ul>\n")
      set(in_list FALSE)
    endif()

    if(line MATCHES "^Pictoforge ([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
      set(version ${CMAKE_MATCH_1})
      set(date ${CMAKE_MATCH_2})
      if(in_release)
        string(APPEND xml "      </description>\n    </release>\n")
        string(APPEND changelog "${footer}\n")
      endif()
      if(newest STREQUAL "")
        set(newest ${version})
      endif()
      set(in_release TRUE)
      string(APPEND xml "    <release version=\"${version}\" date=\"${date}\">\n"
                        "      <description>\n")
      string(APPEND changelog "${package} (${version}) unstable; urgency=medium\n\n")
      pf_rfc2822_date(${date} when)
      set(footer "\n -- ${maintainer}  ${when}\n")
    elseif(line STREQUAL "" OR line MATCHES "^[-=]+$")
      # Between blocks.
    elseif(NOT in_release)
      message(FATAL_ERROR "${file}: text before the first release heading: ${line}")
    elseif(line MATCHES "^\\* (.*)$")
      if(NOT in_list)
        string(APPEND xml "        <ul>\n")
        set(in_list TRUE)
      endif()
      set(open li)
      set(content "${CMAKE_MATCH_1}")
      string(APPEND changelog "  * ${CMAKE_MATCH_1}\n")
    else()
      set(open p)
      set(content "${line}")
      string(APPEND changelog "  ${line}\n")
    endif()
  endwhile()
  if(NOT in_release)
    message(FATAL_ERROR "${file} names no release (a line \"Pictoforge VERSION (YYYY-MM-DD)\")")
  endif()
  if(open)
    pf_xml_escape("${content}" content)
    if(open STREQUAL "li")
      string(APPEND xml "          <li>${content}</li>\n")
    else()
      string(APPEND xml "        <p>${content}</p>\n")
    endif()
  endif()
  if(in_list)
    string(APPEND xml "        </ul>\n")
  endif()
  string(APPEND xml "      </description>\n    </release>\n")
  string(APPEND changelog "${footer}")
  if(NOT newest STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${file} describes version ${newest} last, but the project is version "
                        "${PROJECT_VERSION}: add the release to ${file}")
  endif()
  set(pf_news_appstream "${xml}" PARENT_SCOPE)
  set(pf_news_changelog "${changelog}" PARENT_SCOPE)
endfunction()
